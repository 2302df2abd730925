// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The prime test is the Baillie-PSW test: a strong probable-prime test to
// base 2, then an extra strong Lucas probable-prime test.  Feitsma and
// Galway listed every base-2 strong pseudoprime below 2^64, and none of
// them passes the Lucas test (the list has been checked against each of
// the Lucas variants), so below 2^64 the combination answers exactly.
// Both halves run in Montgomery form, and the base-2 half needs squarings
// only.
#include "factor/detail/primality.h"

#include <array>
#include <cstddef>

#include "factor/detail/arithmetic_by_size.h"
#include "factor/detail/base2_pseudoprimes.h"
#include "factor/detail/jacobi.h"
#include "factor/detail/montgomery.h"
#include "factor/detail/perfect_power.h"

namespace factor::detail {

namespace {

// n - 1 = d * 2^twos with d odd, and the same for n + 1.
struct OddPart {
  std::uint64_t d;
  int twos;
};
OddPart odd_part(std::uint64_t x) noexcept {
  const int twos = __builtin_ctzll(x);
  return {x >> twos, twos};
}

int bit_length(std::uint64_t x) noexcept { return 64 - __builtin_clzll(x); }

// 2^d in Montgomery form, built from the top bit of d down: one squaring
// per bit, doubled where the bit is set.  The doubling rides on the
// squaring, as x * 2x rather than a separate addition.  Bits above the top
// of d square 1 and change nothing.
struct PowerOfTwo {
  Reduced x;

  void step(const Montgomery63& m, std::uint64_t bit) noexcept {
    // x * 2x rather than a shift of the square, as the doubling can then
    // start with the step; 2x < 2n < 2^64.
    x = m.multiply(x, m.add_unreduced(x, Reduced(x.word() & (0U - bit))));
  }
};

// Whether x = a^d, for n - 1 = d * 2^twos, shows n a strong probable prime
// to base a: x = +-1, or x^(2^r) = -1 for some r < twos.
bool finish_strong_test(const Montgomery63& m, Reduced x, int twos) noexcept {
  const Reduced one = m.one();
  const Reduced minus_one = m.subtract(Reduced(0), one);
  if (x == one || x == minus_one) {
    return true;
  }
  for (int i = 1; i < twos; ++i) {
    x = m.square(x);
    if (x == minus_one) {
      return true;
    }
    if (x == one) {
      return false;  // a square root of 1 other than +-1: composite
    }
  }
  return false;
}

// Strong probable prime to base 2 for odd n > 2.  Inline where it is
// called, as it was before the arithmetic came from with_arithmetic_for:
// most calls below 2^40 are this test alone, and the call costs them.
[[gnu::always_inline]] inline bool strong_probable_prime_base_2(const Montgomery63& m) noexcept {
  const OddPart e = odd_part(m.modulus() - 1U);
  PowerOfTwo power{m.one()};
  for (int bit = bit_length(e.d) - 1; bit >= 0; --bit) {
    power.step(m, (e.d >> static_cast<unsigned>(bit)) & 1U);
  }
  return finish_strong_test(m, power.x, e.twos);
}

// (q/n) for every q in kCharacterPrimes, from one remainder of n.  For an
// odd prime q, reciprocity gives (q/n) = (n/q) * (-1)^((q-1)/2 * (n-1)/2),
// and (n/q) depends on n mod q only; (2/n) = -1 exactly when n = 3, 5
// mod 8.  The symbols are +1 or -1, or 0 where q divides n.
constexpr std::array<std::uint64_t, 8> kCharacterPrimes = {2, 3, 5, 7, 11, 13, 17, 19};
constexpr std::uint64_t kOddCharacterProduct = std::uint64_t{3} * 5 * 7 * 11 * 13 * 17 * 19;

// Bit r of kResidues[i] is set when r is a nonzero square modulo the odd
// prime kCharacterPrimes[i].
constexpr std::array<std::uint32_t, 8> make_residues() {
  std::array<std::uint32_t, 8> masks{};
  for (std::size_t i = 1; i < kCharacterPrimes.size(); ++i) {
    const std::uint64_t q = kCharacterPrimes[i];
    for (std::uint64_t x = 1; x < q; ++x) {
      masks[i] |= 1U << (x * x % q);
    }
  }
  return masks;
}
constexpr auto kResidues = make_residues();

// The symbols (q/n), each worked out when first asked for: most n settle
// at P = 3, which needs (5/n) alone.
class Characters {
 public:
  explicit Characters(std::uint64_t n) noexcept : n_(n), r_(n % kOddCharacterProduct) {}

  int operator[](std::size_t i) noexcept {
    if (symbol_[i] == kUnknown) {
      symbol_[i] = static_cast<signed char>(i == 0 ? two() : odd(i));
    }
    return symbol_[i];
  }

 private:
  static constexpr signed char kUnknown = 2;

  [[nodiscard]] int two() const noexcept { return (n_ & 7U) == 3U || (n_ & 7U) == 5U ? -1 : 1; }
  [[nodiscard]] int odd(std::size_t i) const noexcept {
    const std::uint64_t q = kCharacterPrimes[i];
    // r_ < 2^32: a 32-bit remainder, the cheaper kind.
    const std::uint32_t rq = static_cast<std::uint32_t>(r_) % static_cast<std::uint32_t>(q);
    const int legendre = rq == 0 ? 0 : (kResidues[i] >> rq & 1U) != 0U ? 1 : -1;
    return (q & 3U) == 3U && (n_ & 3U) == 3U ? -legendre : legendre;
  }

  std::uint64_t n_;
  std::uint64_t r_;  // n mod the product of the odd character primes
  std::array<signed char, 8> symbol_{kUnknown, kUnknown, kUnknown, kUnknown,
                                     kUnknown, kUnknown, kUnknown, kUnknown};
};

// For P = 3 to kLastFactoredP, D = P^2 - 4 splits over kCharacterPrimes:
// which of them divide D, and which divide it an odd number of times.
constexpr std::uint64_t kLastFactoredP = 20;

struct FactoredD {
  unsigned divides = 0;  // bit i: kCharacterPrimes[i] divides D
  unsigned odd = 0;      // bit i: ... to an odd power
};

constexpr std::array<FactoredD, kLastFactoredP + 1> make_factored_d() {
  std::array<FactoredD, kLastFactoredP + 1> table{};
  for (std::uint64_t p = 3; p <= kLastFactoredP; ++p) {
    std::uint64_t d = p * p - 4;
    for (std::size_t i = 0; i < kCharacterPrimes.size(); ++i) {
      unsigned power = 0;
      while (d % kCharacterPrimes[i] == 0) {
        d /= kCharacterPrimes[i];
        ++power;
      }
      if (power > 0) {
        table[p].divides |= 1U << i;
      }
      if (power % 2 == 1) {
        table[p].odd |= 1U << i;
      }
    }
    if (d != 1) {
      throw "P^2 - 4 has a larger prime factor";  // stops the compilation
    }
  }
  return table;
}
constexpr auto kFactoredD = make_factored_d();

// Beyond this P the Lucas half gives way to Miller-Rabin to fixed bases
// (below); the bound keeps D = P^2 - 4 below n.  An n that is 1 mod 8 and
// a square modulo every odd prime up to 101 gets that far, as each D up
// to 100^2 - 4 = 98 * 102 has its prime factors among those primes and so
// (D/n) = 1 or 0: about one number in 2^26, such as the prime
// 5181999312732150841.
constexpr std::uint64_t kLastLucasP = 100;

// Baillie's parameter for odd n > kLastLucasP^2, n not a square: the first
// P = 3, 4, 5, ... with (P^2 - 4 / n) = -1.  0 when some P^2 - 4 shares a
// factor with n (so n is composite, being larger), kLastLucasP + 1 when
// none up to kLastLucasP serves.  The symbols for the first P come from the
// characters of n, (D/n) being the product of (q/n) over the q that divide
// D an odd number of times; later P, seldom needed, from the general
// method.
std::uint64_t lucas_parameter(std::uint64_t n) noexcept {
  Characters c(n);
  for (std::uint64_t p = 3; p <= kLastFactoredP; ++p) {
    int j = 1;
    for (std::size_t i = 0; i < kCharacterPrimes.size(); ++i) {
      if ((kFactoredD[p].divides >> i & 1U) != 0U) {
        const int symbol = c[i];
        if (symbol == 0) {
          return 0;  // q divides both n and D
        }
        if ((kFactoredD[p].odd >> i & 1U) != 0U) {
          j *= symbol;
        }
      }
    }
    if (j == -1) {
      return p;
    }
  }
  for (std::uint64_t p = kLastFactoredP + 1; p <= kLastLucasP; ++p) {
    const int j = jacobi(p * p - 4U, n);
    if (j == -1) {
      return p;
    }
    if (j == 0) {
      return 0;
    }
  }
  return kLastLucasP + 1;
}

// The Lucas sequence V with Q = 1, which needs no powers of Q:
// V(2k) = V(k)^2 - 2 and V(2k+1) = V(k)V(k+1) - P.  The pair
// (V(k), V(k+1)) goes from k to 2k + b for each bit b of the exponent, from
// the top down; from k = 0, (V(0), V(1)) = (2, P), and bits above the top
// of the exponent keep k = 0.
//
// The pair is kept unordered, as the two values a step makes: `product` is
// V(2k+1) and `squared` is V(2k + 2b), so the pair is (squared, product)
// after a 0 bit and (product, squared) after a 1 bit.  The next product
// needs no order, and the next square is of `squared` when the next bit is
// the same as this one, else of `product`.  So a step depends only on
// whether the bit changes, which the exponent's changes = d ^ (d >> 1)
// gives, and no swap waits between the steps.
//
// The subtractions go only into the next step's products, so the pair
// holds them as the arithmetic's operands: below 2n for Montgomery62,
// balanced for Montgomery63Balanced.
template <ModularArithmetic Arithmetic>
struct LucasPair {
  using Operand = typename Arithmetic::Operand;

  Operand squared;
  Operand product;
  Reduced p;
  Reduced two;

  // The changes are as good as random, so the choice is made by a mask: a
  // branch on it would be mispredicted at every other step.
  void step(const Arithmetic& m, std::uint64_t change) noexcept {
    const std::uint64_t mask = 0U - change;  // all ones where the bit changes
    const Operand base(squared.word() ^ ((squared.word() ^ product.word()) & mask));
    product = m.subtract(m.multiply(squared, product), p);
    squared = m.subtract(m.square(base), two);
  }

  // V(d) and V(d + 1) after the last bit of an odd d, a 1 bit.
  [[nodiscard]] Reduced v(const Arithmetic& m) const noexcept { return m.reduce(product); }
  [[nodiscard]] Reduced v_next(const Arithmetic& m) const noexcept { return m.reduce(squared); }
};

// Before the first bit the pair is (V(0), V(1)) as after a 0 bit.
template <ModularArithmetic Arithmetic>
LucasPair<Arithmetic> lucas_start(const Montgomery63& m, std::uint64_t p) noexcept {
  const Reduced one = m.one();
  Reduced p_form = one;
  for (std::uint64_t i = 1; i < p; ++i) {
    p_form = m.add(p_form, one);
  }
  const Reduced two = m.add(one, one);
  return {two, p_form, p_form, two};
}

// The bits of d ^ (d >> 1): bit i tells whether bits i and i + 1 of d differ.
std::uint64_t changes(std::uint64_t d) noexcept { return d ^ (d >> 1U); }

// The extra strong Lucas test on (V(d), V(d+1)), n + 1 = d * 2^twos: n
// passes when U(d) = 0 and V(d) = +-2, or V(d * 2^r) = 0 for some
// r < twos - 1.  U(d) comes from V without a ladder of its own:
// D * U(d) = 2V(d+1) - P*V(d), and D is a unit because (D/n) = -1.
bool finish_lucas(const Montgomery63& m, Reduced v, Reduced v_next, Reduced p, Reduced two,
                  int twos) noexcept {
  const Reduced minus_two = m.subtract(Reduced(0), two);
  if ((v == two || v == minus_two) && m.add(v_next, v_next) == m.multiply(p, v)) {
    return true;
  }
  for (int r = 0; r < twos - 1; ++r) {
    if (v.word() == 0U) {
      return true;
    }
    v = m.subtract(m.square(v), two);
  }
  return false;
}

// Miller-Rabin to Jim Sinclair's seven bases, which no composite below 2^64
// passes (checked against the same list of base-2 strong pseudoprimes),
// for the n that no Lucas parameter up to kLastLucasP serves.
bool strong_probable_prime(const Montgomery63& m, std::uint64_t base) noexcept {
  const std::uint64_t n = m.modulus();
  const std::uint64_t reduced = base % n;
  if (reduced == 0U) {
    return true;  // base is a multiple of n: this base says nothing
  }
  const OddPart e = odd_part(n - 1U);
  return finish_strong_test(m, m.pow(m.to_form(reduced), e.d), e.twos);
}

bool passes_sinclair_bases(const Montgomery63& m) noexcept {
  static constexpr std::array<std::uint64_t, 7> kBases = {2U,      325U,     9375U,      28178U,
                                                          450775U, 9780504U, 1795265022U};
  for (const std::uint64_t base : kBases) {
    if (!strong_probable_prime(m, base)) {
      return false;
    }
  }
  return true;
}

// The two ladders run side by side: each step of one waits for its own
// last multiplication only, so the other's fill the gaps, and both
// together take little longer than one.  For odd n > kLastLucasP^2, not a
// square, with P from lucas_parameter.
template <ModularArithmetic Arithmetic>
bool baillie_psw_side_by_side(const Arithmetic& m, std::uint64_t p) noexcept {
  const Montgomery63 r = m.reduced_arithmetic();
  const std::uint64_t n = m.modulus();
  const OddPart minus = odd_part(n - 1U);
  const OddPart plus = odd_part(n + 1U);
  PowerOfTwo power{r.one()};
  LucasPair<Arithmetic> lucas = lucas_start<Arithmetic>(r, p);
  const std::uint64_t lucas_changes = changes(plus.d);
  for (int bit = bit_length(minus.d | plus.d) - 1; bit >= 0; --bit) {
    power.step(r, (minus.d >> static_cast<unsigned>(bit)) & 1U);
    lucas.step(m, (lucas_changes >> static_cast<unsigned>(bit)) & 1U);
  }
  return finish_strong_test(r, power.x, minus.twos) &&
         finish_lucas(r, lucas.v(m), lucas.v_next(m), lucas.p, lucas.two, plus.twos);
}

}  // namespace

bool is_prime_without_small_factors(std::uint64_t n) noexcept {
  if (n < kBase2PseudoprimesBelow) {
    // One strong test and a look-up: below the bound the composites that
    // pass the test are exactly those of the list.
    return with_arithmetic_for<Unreduced::kNothing>(
               n, [](const Montgomery63& m) { return strong_probable_prime_base_2(m); }) &&
           !is_base2_strong_pseudoprime(n);
  }
  if (is_square(n)) {
    return false;  // the Lucas half needs a non-square
  }
  const std::uint64_t p = lucas_parameter(n);
  if (p == 0) {
    return false;
  }
  if (p > kLastLucasP) {
    return with_arithmetic_for<Unreduced::kNothing>(n, [](const Montgomery63& m) {
      return strong_probable_prime_base_2(m) && passes_sinclair_bases(m);
    });
  }
  return with_arithmetic_for<Unreduced::kSums>(
      n, [p](const auto& m) { return baillie_psw_side_by_side(m, p); });
}

}  // namespace factor::detail
