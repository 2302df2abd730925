// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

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
//   Montgomery62          products reduced; sums and differences, which go
//                         only into a product, in [0, 2n)
//   Montgomery60          products in [0, 2n), their sums and differences
//                         in [0, 4n)
//   Montgomery63Balanced  products reduced; sums and differences balanced,
//                         signed in [-n, n)
// Each gives its `Value` (what a product gives) and its `Operand` (what a
// product takes, a sum or difference), and they share one vocabulary, the
// concept ModularArithmetic below: add, subtract, multiply, square,
// reduce, multiply_reduced, assume_reduced.  arithmetic_by_size.h picks
// one for n.
#pragma once

#include <cassert>
#include <concepts>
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
// value is below 2n, and balanced as well); the other way takes the
// arithmetic's reduce().  A value is made from a word only explicitly, and
// its word() is congruent to it modulo n: non-negative for Reduced and
// Below, two's complement for Balanced.  The arithmetics assert, in a debug
// build, that every value they are given lies in its type's range.

// A held value in [0, n).
class Reduced {
 public:
  Reduced() = default;
  constexpr explicit Reduced(std::uint64_t word) noexcept : word_(word) {}
  [[nodiscard]] constexpr std::uint64_t word() const noexcept { return word_; }
  friend constexpr bool operator==(Reduced, Reduced) noexcept = default;

 private:
  std::uint64_t word_;
};

// Congruent to a held value, in [0, Multiple * n).
template <unsigned Multiple>
class Below {
 public:
  Below() = default;
  constexpr explicit Below(std::uint64_t word) noexcept : word_(word) {}
  // NOLINTNEXTLINE(google-explicit-constructor): a reduced value is in range
  constexpr Below(Reduced x) noexcept : word_(x.word()) {}
  template <unsigned Smaller>
  requires(Smaller < Multiple)
      // NOLINTNEXTLINE(google-explicit-constructor): a narrower range is in range
      constexpr Below(Below<Smaller> x) noexcept
      : word_(x.word()) {}
  [[nodiscard]] constexpr std::uint64_t word() const noexcept { return word_; }

 private:
  std::uint64_t word_;
};

// Congruent to a held value, as a signed number in [-n, n) (two's
// complement in the word).
class Balanced {
 public:
  Balanced() = default;
  constexpr explicit Balanced(std::uint64_t word) noexcept : word_(word) {}
  // NOLINTNEXTLINE(google-explicit-constructor): [0, n) lies in [-n, n)
  constexpr Balanced(Reduced x) noexcept : word_(x.word()) {}
  [[nodiscard]] constexpr std::uint64_t word() const noexcept { return word_; }

 private:
  std::uint64_t word_;
};

// ---- REDC's steps on words, shared by the arithmetics -----------------------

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

class Montgomery63;
class Montgomery63Balanced;

// What every arithmetic has: its modulus, the form of 1, and the reduced
// and the balanced arithmetic for the same n, which share its constants.
// The range checks are for the asserts.
class MontgomeryBase {
 public:
  [[nodiscard]] std::uint64_t modulus() const noexcept { return core_.modulus(); }
  [[nodiscard]] Reduced one() const noexcept { return Reduced(core_.one()); }
  [[nodiscard]] Montgomery63 reduced_arithmetic() const noexcept;
  [[nodiscard]] Montgomery63Balanced balanced_arithmetic() const noexcept;

 protected:
  explicit MontgomeryBase(const MontgomeryCore& core) noexcept : core_(core) {}
  MontgomeryBase(std::uint64_t odd_modulus, std::uint64_t below) noexcept : core_(odd_modulus) {
    assert((odd_modulus & 1U) != 0U && odd_modulus < below);
    static_cast<void>(below);
  }

  [[nodiscard]] bool holds(Reduced x) const noexcept { return x.word() < modulus(); }
  template <unsigned Multiple>
  [[nodiscard]] bool holds(Below<Multiple> x) const noexcept {
    return x.word() < Multiple * modulus();
  }
  [[nodiscard]] bool holds(Balanced x) const noexcept {
    const auto signed_word = static_cast<std::int64_t>(x.word());
    const auto n = static_cast<std::int64_t>(modulus());
    return -n <= signed_word && signed_word < n;
  }

  MontgomeryCore core_;
};

// Everything reduced, for an odd n < 2^63: a sum of two residues stays
// below 2^64, and a difference of two lies within +-2^63, so its sign bit
// tells whether it went below 0.
class Montgomery63 final : public MontgomeryBase {
 public:
  using Value = Reduced;
  using Operand = Reduced;
  static constexpr std::uint64_t kModulusBelow = kSearchBelow;

  explicit Montgomery63(std::uint64_t odd_modulus) noexcept
      : MontgomeryBase(odd_modulus, kModulusBelow) {}
  explicit Montgomery63(const MontgomeryCore& core) noexcept : MontgomeryBase(core) {}

  // x (any 64-bit value) into the form, and a held value back out of it.
  [[nodiscard]] Reduced to_form(std::uint64_t x) const noexcept {
    return Reduced(core_.to_form(x));
  }
  [[nodiscard]] std::uint64_t from_form(Reduced x) const noexcept {
    assert(holds(x));
    return core_.redc(x.word());
  }

  [[nodiscard]] Reduced add(Reduced a, Reduced b) const noexcept {
    assert(holds(a) && holds(b));
    const std::uint64_t sum = a.word() + b.word();
    const std::uint64_t reduced = sum - modulus();
    return Reduced(static_cast<std::int64_t>(reduced) < 0 ? sum : reduced);
  }
  [[nodiscard]] Reduced subtract(Reduced a, Reduced b) const noexcept {
    assert(holds(a) && holds(b));
    const std::uint64_t difference = a.word() - b.word();
    const std::uint64_t wrapped = difference + modulus();
    return Reduced(static_cast<std::int64_t>(difference) < 0 ? wrapped : difference);
  }
  [[nodiscard]] Reduced multiply(Reduced a, Reduced b) const noexcept {
    assert(holds(a) && holds(b));
    return Reduced(core_.mul(a.word(), b.word()));
  }
  [[nodiscard]] Reduced square(Reduced a) const noexcept { return multiply(a, a); }
  [[nodiscard]] Reduced reduce(Reduced x) const noexcept { return x; }
  [[nodiscard]] Reduced multiply_reduced(Reduced a, Reduced b) const noexcept {
    return multiply(a, b);
  }
  [[nodiscard]] Reduced assume_reduced(Reduced x) const noexcept { return x; }

  [[nodiscard]] Reduced pow(Reduced base, std::uint64_t exponent) const noexcept {
    Reduced result = one();
    while (exponent != 0U) {
      if ((exponent & 1U) != 0U) {
        result = multiply(result, base);
      }
      base = square(base);
      exponent >>= 1U;
    }
    return result;
  }

  // a + b left unreduced, below 2n < 2^64, and a product with such a sum:
  // below 2n^2 < n*R.  The prime test's doubling step takes x * 2x so.
  [[nodiscard]] Below<2> add_unreduced(Reduced a, Reduced b) const noexcept {
    assert(holds(a) && holds(b));
    return Below<2>(a.word() + b.word());
  }
  [[nodiscard]] Reduced multiply(Reduced a, Below<2> b) const noexcept {
    assert(holds(a) && holds(b));
    return Reduced(core_.redc(static_cast<uint128>(a.word()) * b.word()));
  }

  // REDC of any t < n*R itself, t / R mod n.
  [[nodiscard]] Reduced redc(uint128 t) const noexcept {
    assert(t < static_cast<uint128>(modulus()) << 64U);
    return Reduced(core_.redc(t));
  }
};

// For an odd n < 2^62 a product of two values below 2n is below 4n^2 <
// n*R, still in REDC's range, so a sum or difference of residues that goes
// only into a product needs no reduction: a + b < 2n, and a + (n - b) lies
// in (0, 2n).  Products come out reduced, in [0, n).
class Montgomery62 final : public MontgomeryBase {
 public:
  using Value = Reduced;
  using Operand = Below<2>;
  static constexpr std::uint64_t kModulusBelow = kUnreducedSumsBelow;

  explicit Montgomery62(std::uint64_t odd_modulus) noexcept
      : MontgomeryBase(odd_modulus, kModulusBelow) {}

  [[nodiscard]] Operand add(Value a, Value b) const noexcept {
    assert(holds(a) && holds(b));
    return Operand(a.word() + b.word());
  }
  [[nodiscard]] Operand subtract(Value a, Value b) const noexcept {
    assert(holds(a) && holds(b));
    return Operand(a.word() + (modulus() - b.word()));
  }
  [[nodiscard]] Value multiply(Operand a, Operand b) const noexcept {
    assert(holds(a) && holds(b));
    return Value(core_.mul(a.word(), b.word()));
  }
  [[nodiscard]] Value square(Operand a) const noexcept { return multiply(a, a); }
  [[nodiscard]] Reduced reduce(Operand x) const noexcept {
    assert(holds(x));
    return Reduced(x.word() >= modulus() ? x.word() - modulus() : x.word());
  }
  // A product reduced, as multiply gives it here.
  [[nodiscard]] Reduced multiply_reduced(Value a, Value b) const noexcept {
    assert(holds(a) && holds(b));
    return Reduced(core_.mul(a.word(), b.word()));
  }
  [[nodiscard]] Reduced assume_reduced(Value x) const noexcept { return x; }
};

// For an odd n < 2^60 nothing is reduced fully: products come out in
// [0, 2n) and sums and differences of them in [0, 4n), and a product of
// two values below 4n is below 16n^2 <= n*R, in REDC's range.  REDC's last
// comparison is saved (MontgomeryCore::mul_unreduced).  Values stay
// congruent to the exact ones, which is all a gcd with n needs.
class Montgomery60 final : public MontgomeryBase {
 public:
  using Value = Below<2>;
  using Operand = Below<4>;
  static constexpr std::uint64_t kModulusBelow = kUnreducedProductsBelow;

  explicit Montgomery60(std::uint64_t odd_modulus) noexcept
      : MontgomeryBase(odd_modulus, kModulusBelow) {}

  [[nodiscard]] Operand add(Value a, Value b) const noexcept {
    assert(holds(a) && holds(b));
    return Operand(a.word() + b.word());
  }
  [[nodiscard]] Operand subtract(Value a, Value b) const noexcept {
    assert(holds(a) && holds(b));
    return Operand(a.word() + (2 * modulus() - b.word()));
  }
  [[nodiscard]] Value multiply(Operand a, Operand b) const noexcept {
    assert(holds(a) && holds(b));
    return Value(core_.mul_unreduced(a.word(), b.word()));
  }
  [[nodiscard]] Value square(Operand a) const noexcept { return multiply(a, a); }
  [[nodiscard]] Reduced reduce(Operand x) const noexcept {
    assert(holds(x));
    const std::uint64_t n = modulus();
    const std::uint64_t below_2n = x.word() >= 2 * n ? x.word() - 2 * n : x.word();
    return Reduced(below_2n >= n ? below_2n - n : below_2n);
  }
  // A product with the full REDC, which takes these values too: two values
  // below 2n make less than 4n^2 < n*R.
  [[nodiscard]] Reduced multiply_reduced(Value a, Value b) const noexcept {
    assert(holds(a) && holds(b));
    return Reduced(core_.mul(a.word(), b.word()));
  }
  // A value that the caller has made reduced, such as an x after
  // normalization by multiply_reduced.
  [[nodiscard]] Reduced assume_reduced(Value x) const noexcept {
    assert(x.word() < modulus());
    return Reduced(x.word());
  }
};

// For an odd n < 2^63, where a product of two values below 2n could leave
// REDC's range: sums and differences that go only into a product are
// balanced values instead, a + b - n and a - b of reduced a and b, in
// [-n, n), so they need no correction (two instructions for a sum and one
// for a difference, against four reduced).  The product of two balanced
// values comes out reduced, as its quotient in (-n, n) needs only n added
// when it is below 0; multiply_unreduced leaves even that out, for a
// product that goes only into further products.
class Montgomery63Balanced final : public MontgomeryBase {
 public:
  using Value = Reduced;
  using Operand = Balanced;
  static constexpr std::uint64_t kModulusBelow = kSearchBelow;

  explicit Montgomery63Balanced(std::uint64_t odd_modulus) noexcept
      : MontgomeryBase(odd_modulus, kModulusBelow) {}
  explicit Montgomery63Balanced(const MontgomeryCore& core) noexcept : MontgomeryBase(core) {}

  [[nodiscard]] Operand add(Value a, Value b) const noexcept {
    assert(holds(a) && holds(b));
    return Operand(a.word() + b.word() - modulus());
  }
  [[nodiscard]] Operand subtract(Value a, Value b) const noexcept {
    assert(holds(a) && holds(b));
    return Operand(a.word() - b.word());
  }
  [[nodiscard]] Value multiply(Operand a, Operand b) const noexcept {
    assert(holds(a) && holds(b));
    return Value(core_.mul_balanced_reduced(a.word(), b.word()));
  }
  [[nodiscard]] Value square(Operand a) const noexcept { return multiply(a, a); }
  [[nodiscard]] Reduced reduce(Operand x) const noexcept {
    assert(holds(x));
    return Reduced(core_.from_balanced(x.word()));
  }
  // A product reduced, by the unsigned REDC, which reduced values suit.
  [[nodiscard]] Reduced multiply_reduced(Value a, Value b) const noexcept {
    assert(holds(a) && holds(b));
    return Reduced(core_.mul(a.word(), b.word()));
  }
  [[nodiscard]] Reduced assume_reduced(Value x) const noexcept { return x; }
  // The signed product uncorrected, strictly within (-n, n).
  [[nodiscard]] Balanced multiply_unreduced(Balanced a, Balanced b) const noexcept {
    assert(holds(a) && holds(b));
    return Balanced(core_.mul_balanced(a.word(), b.word()));
  }
};

inline Montgomery63 MontgomeryBase::reduced_arithmetic() const noexcept {
  return Montgomery63(core_);
}
inline Montgomery63Balanced MontgomeryBase::balanced_arithmetic() const noexcept {
  return Montgomery63Balanced(core_);
}

// What the prime test, the curves and rho ask of an arithmetic.  Every
// value it gives is in its type's range and exact modulo n:
//   add(a, b), subtract(a, b)  two Values into an Operand
//   multiply(a, b), square(a)  Operands into a Value (held a*b, a*a)
//   reduce(x)                  an Operand into [0, n)
//   multiply_reduced(a, b)     two Values into a product in [0, n)
//   assume_reduced(x)          a Value the caller knows is in [0, n)
// A Value converts into an Operand, and a reduced value into either.
template <class M>
concept ModularArithmetic = std::copy_constructible<M> &&
    std::convertible_to<Reduced, typename M::Value> &&
    std::convertible_to<typename M::Value, typename M::Operand> &&
    requires(const M m, typename M::Value v, typename M::Operand o) {
  { M::kModulusBelow } -> std::convertible_to<std::uint64_t>;
  { m.modulus() } -> std::same_as<std::uint64_t>;
  { m.one() } -> std::same_as<Reduced>;
  { m.add(v, v) } -> std::same_as<typename M::Operand>;
  { m.subtract(v, v) } -> std::same_as<typename M::Operand>;
  { m.multiply(o, o) } -> std::same_as<typename M::Value>;
  { m.square(o) } -> std::same_as<typename M::Value>;
  { m.reduce(o) } -> std::same_as<Reduced>;
  { m.multiply_reduced(v, v) } -> std::same_as<Reduced>;
  { m.assume_reduced(v) } -> std::same_as<Reduced>;
  { m.reduced_arithmetic() } -> std::same_as<Montgomery63>;
  { m.balanced_arithmetic() } -> std::same_as<Montgomery63Balanced>;
};

static_assert(ModularArithmetic<Montgomery63> && ModularArithmetic<Montgomery62> &&
              ModularArithmetic<Montgomery60> && ModularArithmetic<Montgomery63Balanced>);

}  // namespace factor::detail
