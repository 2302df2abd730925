// The prime test is the Baillie-PSW test: a strong probable-prime test to
// base 2, then an extra strong Lucas probable-prime test.  Feitsma and
// Galway listed every base-2 strong pseudoprime below 2^64, and none of
// them passes the Lucas test (the list has been checked against each of
// the Lucas variants), so below 2^64 the combination answers exactly.
// Both halves run in Montgomery form, and the base-2 half needs squarings
// only.
#include "prime_test.h"

#include <array>

#include "jacobi.h"
#include "montgomery.h"
#include "perfect_power.h"

namespace factor::detail {

namespace {

// Strong probable prime to base 2 for odd n > 2.  2^d is built from the top
// bit of d down, one squaring per bit, the squaring doubled where the bit
// is set (for n >= 2^63 the doubling is a separate addition).
bool strong_probable_prime_base_2(const Montgomery& m) noexcept {
  const std::uint64_t n = m.modulus();
  const int twos = __builtin_ctzll(n - 1U);
  const std::uint64_t d = (n - 1U) >> twos;
  const std::uint64_t one = m.one();
  const std::uint64_t minus_one = n - one;

  std::uint64_t x = one;
  int bit = 63 - __builtin_clzll(d);
  if (n < (std::uint64_t{1} << 63U)) {
    for (; bit >= 0; --bit) {
      const unsigned b = static_cast<unsigned>(d >> static_cast<unsigned>(bit)) & 1U;
      x = m.redc((static_cast<uint128>(x) * x) << b);
    }
  } else {
    for (; bit >= 0; --bit) {
      x = m.square(x);
      if (((d >> static_cast<unsigned>(bit)) & 1U) != 0U) {
        x = m.add(x, x);
      }
    }
  }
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

// Beyond this P the Lucas half gives way to the bases below; no n below
// 2^64 is known to get that far, but the bound keeps D = P^2 - 4 below n.
constexpr std::uint64_t kLastLucasP = 100;

// Extra strong Lucas test for odd n > kLastLucasP^2, n not a square.
// With Q = 1 the sequence V needs no powers of Q: V(2k) = V(k)^2 - 2 and V(2k+1) = V(k)V(k+1) - P.  Writing
// n + 1 = d * 2^s with d odd, n passes when U(d) = 0 and V(d) = +-2, or
// V(d * 2^r) = 0 for some r < s - 1.  U(d) comes from V without its own
// ladder: D * U(d) = 2V(d+1) - P*V(d), and D is a unit because (D/n) = -1.
// Returns 0 for composite, 1 for probable prime, -1 when no P was found.
int extra_strong_lucas(const Montgomery& m) noexcept {
  const std::uint64_t n = m.modulus();
  if (n + 1U == 0U) {
    return 0;  // 2^64 - 1 = 3 * 5 * 17 * ...
  }
  std::uint64_t p = 3;
  for (;; ++p) {
    if (p > kLastLucasP) {
      return -1;
    }
    const int j = jacobi(p * p - 4U, n);
    if (j == -1) {
      break;
    }
    if (j == 0) {
      return 0;  // gcd(P^2 - 4, n) > 1 and n > P^2 - 4
    }
  }
  const std::uint64_t one = m.one();
  const std::uint64_t two = m.add(one, one);
  std::uint64_t p_form = one;
  for (std::uint64_t i = 1; i < p; ++i) {
    p_form = m.add(p_form, one);
  }

  const int twos = __builtin_ctzll(n + 1U);
  const std::uint64_t d = (n + 1U) >> twos;
  std::uint64_t v = two;         // V(k), k = 0
  std::uint64_t v_next = p_form;  // V(k+1)
  for (int bit = 63 - __builtin_clzll(d); bit >= 0; --bit) {
    const bool set = ((d >> static_cast<unsigned>(bit)) & 1U) != 0U;
    const std::uint64_t product = m.sub(m.mul(v, v_next), p_form);
    const std::uint64_t squared = m.sub(m.square(set ? v_next : v), two);
    v = set ? product : squared;
    v_next = set ? squared : product;
  }

  const std::uint64_t minus_two = n - two;
  if ((v == two || v == minus_two) && m.add(v_next, v_next) == m.mul(p_form, v)) {
    return 1;
  }
  for (int r = 0; r < twos - 1; ++r) {
    if (v == 0U) {
      return 1;
    }
    v = m.sub(m.square(v), two);
  }
  return 0;
}

// Miller-Rabin to Jim Sinclair's seven bases, which no composite below 2^64
// passes (checked against the same list of base-2 strong pseudoprimes).
// Only the unreachable fallback of the Lucas half uses it.
bool strong_probable_prime(const Montgomery& m, std::uint64_t base) noexcept {
  const std::uint64_t n = m.modulus();
  const std::uint64_t reduced = base % n;
  if (reduced == 0U) {
    return true;  // base is a multiple of n: this base says nothing
  }
  const int twos = __builtin_ctzll(n - 1U);
  const std::uint64_t d = (n - 1U) >> twos;
  const std::uint64_t one = m.one();
  const std::uint64_t minus_one = n - one;
  std::uint64_t x = m.pow(m.to_form(reduced), d);
  if (x == one || x == minus_one) {
    return true;
  }
  for (int i = 1; i < twos; ++i) {
    x = m.square(x);
    if (x == minus_one) {
      return true;
    }
    if (x == one) {
      return false;
    }
  }
  return false;
}

bool passes_sinclair_bases(const Montgomery& m) noexcept {
  static constexpr std::array<std::uint64_t, 7> kBases = {
      2U, 325U, 9375U, 28178U, 450775U, 9780504U, 1795265022U};
  for (const std::uint64_t base : kBases) {
    if (!strong_probable_prime(m, base)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool is_prime_without_small_factors(std::uint64_t n) noexcept {
  const Montgomery m(n);
  if (!strong_probable_prime_base_2(m)) {
    return false;
  }
  if (is_square(n)) {
    return false;
  }
  const int lucas = extra_strong_lucas(m);
  return lucas < 0 ? passes_sinclair_bases(m) : lucas == 1;
}

bool is_prime(std::uint64_t n) noexcept {
  if (n < 2U) {
    return false;
  }
  if ((n & 1U) == 0U) {
    return n == 2U;
  }
  for (std::uint64_t p = 3; p < 128U; p += 2) {
    if (p * p > n) {
      return true;
    }
    if (n % p == 0U) {
      return false;  // n == p was caught by the square test above
    }
  }
  return is_prime_without_small_factors(n);
}

bool is_strong_probable_prime_base_2(std::uint64_t n) noexcept {
  return strong_probable_prime_base_2(Montgomery(n));
}

bool is_extra_strong_lucas_probable_prime(std::uint64_t n) noexcept {
  return !is_square(n) && extra_strong_lucas(Montgomery(n)) == 1;
}

}  // namespace factor::detail
