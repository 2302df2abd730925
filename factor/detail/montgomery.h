// Arithmetic modulo an odd n < 2^63 in Montgomery form, R = 2^64.
//
// A residue x is held as x*R mod n.  REDC takes a t < n*R to t/R mod n, so
// the product of two held values is held again as long as it stays below
// n*R, and every result is exact.  The form is kept through additions and
// subtractions, and a difference of two held values is the held value of
// the difference, so a gcd with n can be taken of held values directly (R
// is a unit modulo n).
//
// Four arithmetics, each for the moduli below its kModulusBelow, differ in
// what they leave unreduced, which the types of their values say:
//   Montgomery63          everything reduced, in [0, n)
//   Montgomery62          products reduced; sums and differences that go
//                         only into a product in [0, 2n)
//   Montgomery60          products in [0, 2n), their sums and differences
//                         in [0, 4n)
//   Montgomery63Balanced  products reduced; sums and differences balanced,
//                         signed in [-n, n]
// Each gives its `Value` (what a product gives) and its `Operand` (what a
// product takes, a sum or difference), and reduced() gives the reduced
// arithmetic for the same n.  arithmetic_by_size.h picks one for n.
#pragma once

#include <cassert>
#include <cstdint>

#include "factor/detail/inverse.h"
#include "factor/detail/search_bounds.h"
#include "factor/detail/uint128.h"

// The steps below written out in x86-64 assembly, each beside the C++ it
// replaces; FACTORIZER_PORTABLE builds the C++ instead, so that the tests
// can run it too.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(FACTORIZER_PORTABLE)
#define FACTORIZER_MONTGOMERY_ASM 1
#else
#define FACTORIZER_MONTGOMERY_ASM 0
#endif

namespace factor::detail {

// ---- Held values by range ---------------------------------------------------
//
// A value converts on its own only into a range that holds it (a reduced
// value is below 2n, and balanced as well, since n < 2^63); the other way
// takes the arithmetic's reduce().  A value is made from a raw word only
// explicitly, by the arithmetic that knows its range.

// A held value in [0, n).
struct Reduced {
  std::uint64_t held;

  Reduced() = default;
  constexpr explicit Reduced(std::uint64_t x) noexcept : held(x) {}
  friend constexpr bool operator==(Reduced, Reduced) noexcept = default;
};

// Congruent to a held value, in [0, Multiple * n).
template <unsigned Multiple>
struct Below {
  std::uint64_t held;

  Below() = default;
  constexpr explicit Below(std::uint64_t x) noexcept : held(x) {}
  // NOLINTNEXTLINE(google-explicit-constructor): a reduced value is in range
  constexpr Below(Reduced x) noexcept : held(x.held) {}
  template <unsigned Smaller>
  requires(Smaller < Multiple)
      // NOLINTNEXTLINE(google-explicit-constructor): a narrower range is in range
      constexpr Below(Below<Smaller> x) noexcept
      : held(x.held) {}
};

// Congruent to a held value, as a signed number in [-n, n] (two's
// complement in the word).
struct Balanced {
  std::uint64_t held;

  Balanced() = default;
  constexpr explicit Balanced(std::uint64_t x) noexcept : held(x) {}
  // NOLINTNEXTLINE(google-explicit-constructor): [0, n) lies in [-n, n]
  constexpr Balanced(Reduced x) noexcept : held(x.held) {}
};

// ---- REDC's steps on raw words, shared by the arithmetics -------------------

class MontgomeryCore {
 public:
  explicit MontgomeryCore(std::uint64_t odd_modulus) noexcept
      : n_(odd_modulus),
        n_inv_(inverse_mod_2_64(odd_modulus)),
        one_((0U - odd_modulus) % odd_modulus) {}  // 2^64 mod n

  [[nodiscard]] std::uint64_t modulus() const noexcept { return n_; }
  [[nodiscard]] std::uint64_t one() const noexcept { return one_; }

  // x (any 64-bit value) into the form: x * 2^64 mod n.
  [[nodiscard]] std::uint64_t to_form(std::uint64_t x) const noexcept {
    return static_cast<std::uint64_t>((static_cast<uint128>(x % n_) << 64U) % n_);
  }

  // REDC: t < n * 2^64  ->  t / 2^64 mod n, in [0, n).
  [[nodiscard]] std::uint64_t redc(uint128 t) const noexcept {
    const auto low = static_cast<std::uint64_t>(t);
    const auto high = static_cast<std::uint64_t>(t >> 64U);
    const std::uint64_t m = low * n_inv_;  // m*n == low mod 2^64
    const std::uint64_t mn_high = mul_high(m, n_);
    return redc_quotient(high, mn_high);
  }

  // REDC of a*b < n * 2^64, in [0, n).
  [[nodiscard]] std::uint64_t mul(std::uint64_t a, std::uint64_t b) const noexcept {
#if FACTORIZER_MONTGOMERY_ASM
    // REDC as above, with the products written out too: from the C++ the
    // compiler makes two more moves, and the curves are bound by how many
    // instructions they issue.
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::uint64_t unused = 0;
    std::uint64_t mn_high = 0;
    asm("mulq %[b]" : "=a"(low), "=d"(high) : "a"(a), [b] "rm"(b) : "cc");
    asm("mulq %[n]" : "=a"(unused), "=d"(mn_high) : "a"(low * n_inv_), [n] "rm"(n_) : "cc");
    return redc_quotient(high, mn_high);
#else
    return redc(static_cast<uint128>(a) * b);
#endif
  }

  // REDC of a*b < n * 2^64 without the last correction: high - mn_high
  // lies in (-n, n), so adding n always lands in (0, 2n).
  [[nodiscard]] std::uint64_t mul_unreduced(std::uint64_t a, std::uint64_t b) const noexcept {
    const uint128 t = static_cast<uint128>(a) * b;
    const auto low = static_cast<std::uint64_t>(t);
    const auto high = static_cast<std::uint64_t>(t >> 64U);
    const std::uint64_t mn_high = mul_high(low * n_inv_, n_);
    return high + (n_ - mn_high);
  }

  // The signed product of balanced a and b: with |a|, |b| <= n, |ab| <= n^2
  // < n * 2^63, and m = low * n^-1 taken as signed has |mn| <= 2^63 n; ab
  // and mn share their low halves, so (ab - mn) / 2^64 is exactly the
  // difference of their signed high halves, and lies strictly within
  // (-n, n).  That saves REDC's last comparison and correction.
  [[nodiscard]] std::uint64_t mul_balanced(std::uint64_t a, std::uint64_t b) const noexcept {
    std::uint64_t high = 0;
    std::uint64_t mn_high = 0;
    signed_high_halves(a, b, high, mn_high);
    return high - mn_high;
  }
  // The same, corrected into [0, n).
  [[nodiscard]] std::uint64_t mul_balanced_reduced(std::uint64_t a,
                                                   std::uint64_t b) const noexcept {
    std::uint64_t high = 0;
    std::uint64_t mn_high = 0;
    signed_high_halves(a, b, high, mn_high);
    return signed_redc_quotient(high, mn_high);
  }

  // A signed x in [-n, n) as a reduced one, in [0, n).
  [[nodiscard]] std::uint64_t from_balanced(std::uint64_t x) const noexcept {
    return static_cast<std::int64_t>(x) < 0 ? x + n_ : x;
  }

 private:
  // The signed high halves of ab and of mn, for the balanced product.
  void signed_high_halves(std::uint64_t a, std::uint64_t b, std::uint64_t& high,
                          std::uint64_t& mn_high) const noexcept {
#if FACTORIZER_MONTGOMERY_ASM
    std::uint64_t low = 0;
    std::uint64_t unused = 0;
    asm("imulq %[b]" : "=a"(low), "=d"(high) : "a"(a), [b] "rm"(b) : "cc");
    asm("imulq %[n]" : "=a"(unused), "=d"(mn_high) : "a"(low * n_inv_), [n] "rm"(n_) : "cc");
#else
    const int128 t =
        static_cast<int128>(static_cast<std::int64_t>(a)) * static_cast<std::int64_t>(b);
    const auto m = static_cast<std::int64_t>(static_cast<std::uint64_t>(t) * n_inv_);
    const int128 mn = static_cast<int128>(m) * static_cast<std::int64_t>(n_);
    high = static_cast<std::uint64_t>(t >> 64U);
    mn_high = static_cast<std::uint64_t>(mn >> 64U);
#endif
  }

  // REDC's last step: t - m*n is divisible by 2^64, as the low halves
  // cancel exactly, and the quotient is high - mn_high, with high < n and
  // mn_high < n; n is added back when that goes below 0.  The assembly
  // lets the borrow of the subtraction itself pick the result: the
  // compiler's version compares a second time.
  [[nodiscard]] std::uint64_t redc_quotient(std::uint64_t high,
                                            std::uint64_t mn_high) const noexcept {
#if FACTORIZER_MONTGOMERY_ASM
    std::uint64_t wrapped = 0;
    asm("subq %[mn_high], %[high]\n\t"
        "leaq (%[high],%[n]), %[wrapped]\n\t"
        "cmovcq %[wrapped], %[high]"
        : [high] "+r"(high), [wrapped] "=&r"(wrapped)
        : [mn_high] "r"(mn_high), [n] "r"(n_)
        : "cc");
    return high;
#else
    const std::uint64_t difference = high - mn_high;
    const std::uint64_t wrapped = difference + n_;
    return high < mn_high ? wrapped : difference;
#endif
  }

  // The same for the signed high halves of the balanced product, whose
  // difference lies in (-n, n): n is added back when its sign is set.
  // Written out for the same reason, and as the compiler may branch on the
  // sign, which is as good as random.
  [[nodiscard]] std::uint64_t signed_redc_quotient(std::uint64_t high,
                                                   std::uint64_t mn_high) const noexcept {
#if FACTORIZER_MONTGOMERY_ASM
    std::uint64_t wrapped = 0;
    asm("subq %[mn_high], %[high]\n\t"
        "leaq (%[high],%[n]), %[wrapped]\n\t"
        "cmovsq %[wrapped], %[high]"
        : [high] "+r"(high), [wrapped] "=&r"(wrapped)
        : [mn_high] "r"(mn_high), [n] "r"(n_)
        : "cc");
    return high;
#else
    return from_balanced(high - mn_high);
#endif
  }

  std::uint64_t n_;
  std::uint64_t n_inv_;  // n^-1 mod 2^64
  std::uint64_t one_;    // R mod n, the form of 1
};

// ---- The arithmetics --------------------------------------------------------

// Everything reduced, for an odd n < 2^63: a sum of two residues stays
// below 2^64, and a difference of two lies within +-2^63, so its sign bit
// tells whether it went below 0.
class Montgomery63 final {
 public:
  using Value = Reduced;
  using Operand = Reduced;
  static constexpr std::uint64_t kModulusBelow = kSearchBelow;

  explicit Montgomery63(std::uint64_t odd_modulus) noexcept : core_(odd_modulus) {
    assert((odd_modulus & 1U) != 0U && odd_modulus < kModulusBelow);
  }
  explicit Montgomery63(const MontgomeryCore& core) noexcept : core_(core) {}

  [[nodiscard]] std::uint64_t modulus() const noexcept { return core_.modulus(); }
  [[nodiscard]] Reduced one() const noexcept { return Reduced(core_.one()); }
  // R^2 mod n, the held value of R, which the inversion needs.
  [[nodiscard]] Reduced r_squared() const noexcept { return to_form(core_.one()); }
  [[nodiscard]] Montgomery63 reduced() const noexcept { return *this; }

  [[nodiscard]] Reduced to_form(std::uint64_t x) const noexcept {
    return Reduced(core_.to_form(x));
  }

  [[nodiscard]] Reduced mul(Reduced a, Reduced b) const noexcept {
    return Reduced(core_.mul(a.held, b.held));
  }
  [[nodiscard]] Reduced square(Reduced a) const noexcept { return mul(a, a); }
  // a * b for a b below 2n: below 2n^2 < n*R.
  [[nodiscard]] Reduced mul_by_unreduced(Reduced a, Below<2> b) const noexcept {
    return Reduced(core_.redc(static_cast<uint128>(a.held) * b.held));
  }
  // REDC of t < n*R itself, t / R mod n.
  [[nodiscard]] Reduced redc(uint128 t) const noexcept { return Reduced(core_.redc(t)); }

  [[nodiscard]] Reduced add(Reduced a, Reduced b) const noexcept {
    const std::uint64_t sum = a.held + b.held;
    const std::uint64_t reduced = sum - modulus();
    return Reduced(static_cast<std::int64_t>(reduced) < 0 ? sum : reduced);
  }
  [[nodiscard]] Reduced sub(Reduced a, Reduced b) const noexcept {
    const std::uint64_t difference = a.held - b.held;
    const std::uint64_t wrapped = difference + modulus();
    return Reduced(static_cast<std::int64_t>(difference) < 0 ? wrapped : difference);
  }
  // a + b unreduced, below 2n < 2^64.
  [[nodiscard]] Below<2> sum_below_2n(Reduced a, Reduced b) const noexcept {
    return Below<2>(a.held + b.held);
  }

  [[nodiscard]] Reduced pow(Reduced base, std::uint64_t exponent) const noexcept {
    Reduced result = one();
    while (exponent != 0U) {
      if ((exponent & 1U) != 0U) {
        result = mul(result, base);
      }
      base = square(base);
      exponent >>= 1U;
    }
    return result;
  }

  // Balanced values: a - b of reduced a and b lies in (-n, n) with no
  // correction, and so does the signed product of two balanced values.
  [[nodiscard]] Balanced balanced_difference(Reduced a, Reduced b) const noexcept {
    return Balanced(a.held - b.held);
  }
  [[nodiscard]] Balanced mul_balanced(Balanced a, Balanced b) const noexcept {
    return Balanced(core_.mul_balanced(a.held, b.held));
  }
  // For a balanced x in [-n, n), as the products above give.
  [[nodiscard]] Reduced from_balanced(Balanced x) const noexcept {
    return Reduced(core_.from_balanced(x.held));
  }

 private:
  MontgomeryCore core_;
};

// For an odd n < 2^62 a product of two values below 2n is below 4n^2 <
// n*R, still in REDC's range, so a sum or difference of residues that goes
// only into a product needs no reduction: a + b < 2n, and a + (n - b) lies
// in (0, 2n).  Products come out reduced, in [0, n).
class Montgomery62 final {
 public:
  using Value = Reduced;
  using Operand = Below<2>;
  static constexpr std::uint64_t kModulusBelow = kUnreducedSumsBelow;

  explicit Montgomery62(std::uint64_t odd_modulus) noexcept : core_(odd_modulus) {
    assert((odd_modulus & 1U) != 0U && odd_modulus < kModulusBelow);
  }

  [[nodiscard]] std::uint64_t modulus() const noexcept { return core_.modulus(); }
  [[nodiscard]] Reduced one() const noexcept { return Reduced(core_.one()); }
  [[nodiscard]] Montgomery63 reduced() const noexcept { return Montgomery63(core_); }

  [[nodiscard]] Reduced mul(Operand a, Operand b) const noexcept {
    return Reduced(core_.mul(a.held, b.held));
  }
  [[nodiscard]] Reduced square(Operand a) const noexcept { return mul(a, a); }
  [[nodiscard]] Operand sum(Value a, Value b) const noexcept { return Operand(a.held + b.held); }
  [[nodiscard]] Operand difference(Value a, Value b) const noexcept {
    return Operand(a.held + (modulus() - b.held));
  }
  [[nodiscard]] Reduced reduce(Operand x) const noexcept {
    return Reduced(x.held >= modulus() ? x.held - modulus() : x.held);
  }
  // A product reduced, as mul gives it here.
  [[nodiscard]] Reduced reduced_product(Value a, Value b) const noexcept {
    return Reduced(core_.mul(a.held, b.held));
  }
  [[nodiscard]] Reduced known_reduced(Value x) const noexcept { return x; }

 private:
  MontgomeryCore core_;
};

// For an odd n < 2^60 nothing is reduced fully: products come out in
// [0, 2n) and sums and differences of them in [0, 4n), and a product of
// two values below 4n is below 16n^2 <= n*R, in REDC's range.  REDC's last
// comparison is saved (MontgomeryCore::mul_unreduced).  Values stay
// congruent to the exact ones, which is all a gcd with n needs.
class Montgomery60 final {
 public:
  using Value = Below<2>;
  using Operand = Below<4>;
  static constexpr std::uint64_t kModulusBelow = kUnreducedProductsBelow;

  explicit Montgomery60(std::uint64_t odd_modulus) noexcept : core_(odd_modulus) {
    assert((odd_modulus & 1U) != 0U && odd_modulus < kModulusBelow);
  }

  [[nodiscard]] std::uint64_t modulus() const noexcept { return core_.modulus(); }
  [[nodiscard]] Reduced one() const noexcept { return Reduced(core_.one()); }
  [[nodiscard]] Montgomery63 reduced() const noexcept { return Montgomery63(core_); }

  [[nodiscard]] Value mul(Operand a, Operand b) const noexcept {
    return Value(core_.mul_unreduced(a.held, b.held));
  }
  [[nodiscard]] Value square(Operand a) const noexcept { return mul(a, a); }
  [[nodiscard]] Operand sum(Value a, Value b) const noexcept { return Operand(a.held + b.held); }
  [[nodiscard]] Operand difference(Value a, Value b) const noexcept {
    return Operand(a.held + (2 * modulus() - b.held));
  }
  [[nodiscard]] Reduced reduce(Operand x) const noexcept {
    const std::uint64_t n = modulus();
    const std::uint64_t below_2n = x.held >= 2 * n ? x.held - 2 * n : x.held;
    return Reduced(below_2n >= n ? below_2n - n : below_2n);
  }
  // A product with the full REDC, which takes these values too: two values
  // below 2n make less than 4n^2 < n*R.
  [[nodiscard]] Reduced reduced_product(Value a, Value b) const noexcept {
    return Reduced(core_.mul(a.held, b.held));
  }
  // A value that the caller has made reduced, such as an x after
  // normalization by reduced_product.
  [[nodiscard]] Reduced known_reduced(Value x) const noexcept {
    assert(x.held < modulus());
    return Reduced(x.held);
  }

 private:
  MontgomeryCore core_;
};

// For an odd n < 2^63, where a product of two values below 2n could leave
// REDC's range: sums and differences that go only into a product are
// balanced values instead, a + b - n and a - b of reduced a and b, in
// [-n, n), so they need no correction (two instructions for a sum and one
// for a difference, against four reduced).  The product of two balanced
// values comes out reduced, as its quotient in (-n, n) needs only n added
// when it is below 0.
class Montgomery63Balanced final {
 public:
  using Value = Reduced;
  using Operand = Balanced;
  static constexpr std::uint64_t kModulusBelow = kSearchBelow;

  explicit Montgomery63Balanced(std::uint64_t odd_modulus) noexcept : core_(odd_modulus) {
    assert((odd_modulus & 1U) != 0U && odd_modulus < kModulusBelow);
  }

  [[nodiscard]] std::uint64_t modulus() const noexcept { return core_.modulus(); }
  [[nodiscard]] Reduced one() const noexcept { return Reduced(core_.one()); }
  [[nodiscard]] Montgomery63 reduced() const noexcept { return Montgomery63(core_); }

  [[nodiscard]] Reduced mul(Operand a, Operand b) const noexcept {
    return Reduced(core_.mul_balanced_reduced(a.held, b.held));
  }
  [[nodiscard]] Reduced square(Operand a) const noexcept { return mul(a, a); }
  [[nodiscard]] Operand sum(Value a, Value b) const noexcept {
    return Operand(a.held + b.held - modulus());
  }
  [[nodiscard]] Operand difference(Value a, Value b) const noexcept {
    return Operand(a.held - b.held);
  }
  [[nodiscard]] Reduced reduce(Operand x) const noexcept {
    return Reduced(core_.from_balanced(x.held));
  }
  // A product reduced, by the unsigned REDC, which reduced values suit.
  [[nodiscard]] Reduced reduced_product(Value a, Value b) const noexcept {
    return Reduced(core_.mul(a.held, b.held));
  }
  [[nodiscard]] Reduced known_reduced(Value x) const noexcept { return x; }

 private:
  MontgomeryCore core_;
};

}  // namespace factor::detail
