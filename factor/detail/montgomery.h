// Arithmetic modulo an odd n < 2^64 in Montgomery form, R = 2^64.
//
// A residue x is held as x*R mod n, a value in [0, n).  The product of two
// held values is below n^2 < n*R, which is the range REDC accepts, and REDC
// returns a value in [0, n) again, so nothing overflows and every result is
// exact.  The form is kept through additions and subtractions, and a
// difference of two held values is the held value of the difference, so a
// gcd with n can be taken of held values directly (R is a unit modulo n).
#pragma once

#include <cstdint>

#include "inverse.h"
#include "uint128.h"

namespace factor::detail {

class Montgomery {
 public:
  explicit Montgomery(std::uint64_t odd_modulus) noexcept
      : n_(odd_modulus),
        n_inv_(inverse_mod_2_64(odd_modulus)),
        one_((0U - odd_modulus) % odd_modulus) {}  // 2^64 mod n

  [[nodiscard]] std::uint64_t modulus() const noexcept { return n_; }
  [[nodiscard]] std::uint64_t one() const noexcept { return one_; }

  // x (any 64-bit value) into the form: x * 2^64 mod n.
  [[nodiscard]] std::uint64_t to_form(std::uint64_t x) const noexcept {
    return static_cast<std::uint64_t>((static_cast<uint128>(x % n_) << 64U) % n_);
  }
  [[nodiscard]] std::uint64_t from_form(std::uint64_t x) const noexcept { return redc(x); }

  [[nodiscard]] std::uint64_t mul(std::uint64_t a, std::uint64_t b) const noexcept {
#if defined(__GNUC__) && defined(__x86_64__)
    // REDC as below, with the products written out too: from the C++ the
    // compiler makes two more moves, and the curves, bound by how many
    // instructions they issue, run 8% slower.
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
  [[nodiscard]] std::uint64_t square(std::uint64_t a) const noexcept { return mul(a, a); }

  // Balanced values, for an n < 2^63: held values taken as signed numbers
  // in [-n, n], such as the difference of two reduced ones, which then
  // needs no correction.  Their product needs none either: with |a|, |b| <=
  // n, |ab| <= n^2 < n * 2^63, and m = low * n^-1 taken as signed has |mn|
  // <= 2^63 n; ab and mn share their low halves, so (ab - mn) / 2^64 is
  // exactly the difference of their signed high halves, and lies strictly
  // within (-n, n).  That saves REDC's last comparison and correction.
  [[nodiscard]] std::uint64_t mul_balanced(std::uint64_t a, std::uint64_t b) const noexcept {
    std::uint64_t high = 0;
    std::uint64_t mn_high = 0;
    signed_high_halves(a, b, high, mn_high);
    return high - mn_high;
  }
  // A balanced value in [-n, n) as a reduced one, in [0, n).
  [[nodiscard]] std::uint64_t from_balanced(std::uint64_t x) const noexcept {
    return static_cast<std::int64_t>(x) < 0 ? x + n_ : x;
  }

  [[nodiscard]] std::uint64_t add(std::uint64_t a, std::uint64_t b) const noexcept {
    // a, b < n: a + b < 2n may not fit in 64 bits, so compare before adding.
    return a >= n_ - b ? a - (n_ - b) : a + b;
  }
  [[nodiscard]] std::uint64_t sub(std::uint64_t a, std::uint64_t b) const noexcept {
    return a >= b ? a - b : a + (n_ - b);
  }
  // x mod n for an x below 2n that fits in 64 bits, as the unreduced
  // values of the classes below are; a reduced x is left as it is.
  [[nodiscard]] std::uint64_t reduce_below_2n(std::uint64_t x) const noexcept {
    return x >= n_ ? x - n_ : x;
  }
  // x mod n for a sum or difference made only to multiply, which the
  // classes below may leave unreduced.
  [[nodiscard]] std::uint64_t reduce_operand(std::uint64_t x) const noexcept {
    return reduce_below_2n(x);
  }
  // A sum or difference that goes only into a product; the classes below
  // leave it unreduced where the product allows.
  [[nodiscard]] std::uint64_t sum_to_multiply(std::uint64_t a, std::uint64_t b) const noexcept {
    return add(a, b);
  }
  [[nodiscard]] std::uint64_t difference_to_multiply(std::uint64_t a,
                                                     std::uint64_t b) const noexcept {
    return sub(a, b);
  }

  [[nodiscard]] std::uint64_t pow(std::uint64_t base, std::uint64_t exponent) const noexcept {
    std::uint64_t result = one_;
    while (exponent != 0U) {
      if ((exponent & 1U) != 0U) {
        result = mul(result, base);
      }
      base = mul(base, base);
      exponent >>= 1U;
    }
    return result;
  }

  // REDC: t < n * 2^64  ->  t / 2^64 mod n, in [0, n).
  [[nodiscard]] std::uint64_t redc(uint128 t) const noexcept {
    const auto low = static_cast<std::uint64_t>(t);
    const auto high = static_cast<std::uint64_t>(t >> 64U);
    const std::uint64_t m = low * n_inv_;  // m*n == low mod 2^64
    const std::uint64_t mn_high = mul_high(m, n_);
    return redc_quotient(high, mn_high);
  }

 protected:
  // The signed high halves of ab and of mn, for the balanced product.
  void signed_high_halves(std::uint64_t a, std::uint64_t b, std::uint64_t& high,
                          std::uint64_t& mn_high) const noexcept {
#if defined(__GNUC__) && defined(__x86_64__)
    std::uint64_t low = 0;
    std::uint64_t unused = 0;
    asm("imulq %[b]" : "=a"(low), "=d"(high) : "a"(a), [b] "rm"(b) : "cc");
    asm("imulq %[n]" : "=a"(unused), "=d"(mn_high) : "a"(low * n_inv_), [n] "rm"(n_) : "cc");
#else
    const int128 t = static_cast<int128>(static_cast<std::int64_t>(a)) * static_cast<std::int64_t>(b);
    const auto m = static_cast<std::int64_t>(static_cast<std::uint64_t>(t) * n_inv_);
    const int128 mn = static_cast<int128>(m) * static_cast<std::int64_t>(n_);
    high = static_cast<std::uint64_t>(t >> 64U);
    mn_high = static_cast<std::uint64_t>(mn >> 64U);
#endif
  }

  // REDC's last step: t - m*n is divisible by 2^64, as the low halves
  // cancel exactly, and the quotient is high - mn_high, with high < n and
  // mn_high < n; n is added back when that goes below 0.  On x86-64 it is
  // written out, as the borrow of the subtraction itself picks the result:
  // the compiler's version compares a second time.
  [[nodiscard]] std::uint64_t redc_quotient(std::uint64_t high,
                                            std::uint64_t mn_high) const noexcept {
#if defined(__GNUC__) && defined(__x86_64__)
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
#if defined(__GNUC__) && defined(__x86_64__)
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

// The same for an odd n < 2^63, with shorter sums and differences: a sum
// of two residues stays below 2^64, and a difference of two residues lies
// within +-2^63, so its sign bit tells whether it went below 0.
class Montgomery63 : public Montgomery {
 public:
  using Montgomery::Montgomery;

  [[nodiscard]] std::uint64_t add(std::uint64_t a, std::uint64_t b) const noexcept {
    const std::uint64_t sum = a + b;
    const std::uint64_t reduced = sum - n_;
    return static_cast<std::int64_t>(reduced) < 0 ? sum : reduced;
  }
  [[nodiscard]] std::uint64_t sub(std::uint64_t a, std::uint64_t b) const noexcept {
    const std::uint64_t difference = a - b;
    const std::uint64_t wrapped = difference + n_;
    return static_cast<std::int64_t>(difference) < 0 ? wrapped : difference;
  }

  // Reduced here as any other, since a product of two values below 2n
  // could exceed n*R.
  [[nodiscard]] std::uint64_t sum_to_multiply(std::uint64_t a, std::uint64_t b) const noexcept {
    return add(a, b);
  }
  [[nodiscard]] std::uint64_t difference_to_multiply(std::uint64_t a,
                                                     std::uint64_t b) const noexcept {
    return sub(a, b);
  }
  // a - b + n, in (0, 2n), unreduced: its product with a value below n is
  // below 2n^2 < n*R, so it may be one factor of a product whose other
  // factor is reduced (or, below 2^62, comes from the two calls above).
  [[nodiscard]] std::uint64_t difference_beside_reduced(std::uint64_t a,
                                                        std::uint64_t b) const noexcept {
    return a + (n_ - b);
  }
};

// The same for an odd n < 2^63 whose sums and differences that go only
// into a product are balanced values (above), so they need no correction:
// a + b - n and a - b of two reduced values lie in [-n, n).  The product
// of two balanced values comes out reduced, as its quotient in (-n, n)
// needs only n added when it is below 0.  A sum then costs two
// instructions and a difference one, where they cost four reduced; the
// curves run 6% faster.
class Montgomery63Balanced : public Montgomery63 {
 public:
  using Montgomery63::Montgomery63;

  // Takes a and b in [-n, n]; gives the product reduced, in [0, n).
  [[nodiscard]] std::uint64_t mul(std::uint64_t a, std::uint64_t b) const noexcept {
    std::uint64_t high = 0;
    std::uint64_t mn_high = 0;
    signed_high_halves(a, b, high, mn_high);
    return signed_redc_quotient(high, mn_high);
  }
  [[nodiscard]] std::uint64_t square(std::uint64_t a) const noexcept { return mul(a, a); }

  [[nodiscard]] std::uint64_t sum_to_multiply(std::uint64_t a, std::uint64_t b) const noexcept {
    return a + b - n_;
  }
  [[nodiscard]] std::uint64_t difference_to_multiply(std::uint64_t a,
                                                     std::uint64_t b) const noexcept {
    return a - b;
  }
  [[nodiscard]] std::uint64_t difference_beside_reduced(std::uint64_t a,
                                                        std::uint64_t b) const noexcept {
    return a - b;
  }
  [[nodiscard]] std::uint64_t reduce_operand(std::uint64_t x) const noexcept {
    return from_balanced(x);
  }
};

// For an odd n < 2^62 a product of two values below 2n is below 4n^2 <
// n*R, still in REDC's range, so a sum or difference of residues that goes
// only into a product needs no reduction: a + b < 2n, and a + (n - b) lies
// in (0, 2n).  Products still come out reduced, in [0, n).
class Montgomery62 : public Montgomery63 {
 public:
  using Montgomery63::Montgomery63;

  [[nodiscard]] std::uint64_t sum_to_multiply(std::uint64_t a, std::uint64_t b) const noexcept {
    return a + b;
  }
  [[nodiscard]] std::uint64_t difference_to_multiply(std::uint64_t a,
                                                     std::uint64_t b) const noexcept {
    return a + (n_ - b);
  }
};

// For an odd n < 2^60 nothing is reduced fully: products come out in
// (0, 2n) and sums and differences of such values in (0, 4n), and a
// product of two values below 4n is below 16n^2 <= n*R, in REDC's range.
// REDC's quotient high - mn_high lies in (-n, n), so adding n always
// lands in (0, 2n), and the comparison is saved.  Values stay congruent to
// the exact ones, which is all a gcd with n needs; the base class's
// operations take them too, since a product of two values below 2n is
// below 4n^2 < n*R, and give reduced results.
class Montgomery60 : public Montgomery63 {
 public:
  using Montgomery63::Montgomery63;

  [[nodiscard]] std::uint64_t mul(std::uint64_t a, std::uint64_t b) const noexcept {
    const uint128 t = static_cast<uint128>(a) * b;
    const auto low = static_cast<std::uint64_t>(t);
    const auto high = static_cast<std::uint64_t>(t >> 64U);
    const std::uint64_t mn_high = mul_high(low * n_inv_, n_);
    return high + (n_ - mn_high);
  }
  [[nodiscard]] std::uint64_t square(std::uint64_t a) const noexcept { return mul(a, a); }

  [[nodiscard]] std::uint64_t sum_to_multiply(std::uint64_t a, std::uint64_t b) const noexcept {
    return a + b;
  }
  [[nodiscard]] std::uint64_t difference_to_multiply(std::uint64_t a,
                                                     std::uint64_t b) const noexcept {
    return a + (2 * n_ - b);
  }
  // Any two of these values may meet in a product, so this is the same.
  [[nodiscard]] std::uint64_t difference_beside_reduced(std::uint64_t a,
                                                        std::uint64_t b) const noexcept {
    return difference_to_multiply(a, b);
  }
  [[nodiscard]] std::uint64_t reduce_operand(std::uint64_t x) const noexcept {
    return reduce_below_2n(x >= 2 * n_ ? x - 2 * n_ : x);
  }
};

}  // namespace factor::detail
