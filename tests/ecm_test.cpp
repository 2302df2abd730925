// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The elliptic curves: their splits, and what their group orders are.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

#include "factor/detail/ecm.h"
#include "factor/detail/modular_inverse.h"
#include "factor/detail/montgomery.h"
#include "factor/detail/twelve_torsion_curves.h"
#include "tests/oracle/slow_prime.h"
#include "tests/support/proper_divisor.h"

namespace {

using namespace factor::detail;  // NOLINT: the pieces under test
using oracle::random_prime;
using support::ExpectProperDivisor;

TEST(EllipticCurves, SplitSemiprimesOfEverySizeTheyServe) {
  std::mt19937_64 random(8);
  for (unsigned bits = 37; bits <= 63; ++bits) {
    for (int i = 0; i < 8; ++i) {
      const std::uint64_t p = random_prime(random, bits / 2);
      const std::uint64_t q = random_prime(random, bits - bits / 2);
      const std::uint64_t n = p * q;
      if (n >= (std::uint64_t{1} << 63U)) {
        continue;
      }
      ExpectProperDivisor(n, find_divisor_ecm(n, 1000));
    }
  }
  // A square times another prime splits too.
  for (const std::uint64_t n : {1048573ULL * 1048573 * 8388593, 4139ULL * 4139 * 4294967291ULL}) {
    ExpectProperDivisor(n, find_divisor_ecm(n, 1000));
  }
}

// Counting points modulo small primes shows what the curves are: the
// group that holds the start point (the curve itself, or its twist when
// the start point's y^2 is not a square) has an order divisible by 12,
// the start point is not one of the 12 torsion points, and the orders
// carry more factors of 2 on average than Suyama's curves (10/3).  A
// wrong formula for x0 or (A + 2)/4 fails all three.
TEST(TwelveTorsionCurves, GroupOrdersAreMultiplesOf12AndSmooth) {
  const auto power = [](std::uint64_t base, std::uint64_t exponent, std::uint64_t p) {
    std::uint64_t result = 1;
    for (base %= p; exponent != 0; exponent >>= 1U, base = base * base % p) {
      result = (exponent & 1U) != 0U ? result * base % p : result;
    }
    return result;
  };
  const auto legendre = [&](std::uint64_t x, std::uint64_t p) -> int {
    const std::uint64_t e = power(x, (p - 1) / 2, p);
    return e == 0 ? 0 : e == 1 ? 1 : -1;
  };
  // 12 * P by the x-only ladder; true when it is the group's zero.
  const auto killed_by_12 = [](std::uint64_t x, std::uint64_t a24, std::uint64_t p) {
    struct Point {
      std::uint64_t x, z;
    };
    const auto dbl = [&](Point q) {
      const std::uint64_t s = (q.x + q.z) * (q.x + q.z) % p;
      const std::uint64_t d = (q.x + p - q.z) * (q.x + p - q.z) % p;
      const std::uint64_t t = (s + p - d) % p;
      return Point{s * d % p, t * ((d + a24 * t) % p) % p};
    };
    const Point two = dbl({x, 1});
    const Point four = dbl(two);
    const std::uint64_t u = (four.x + p - four.z) * (two.x + two.z) % p;  // 4P + 2P
    const std::uint64_t v = (four.x + four.z) * (two.x + p - two.z) % p;
    const Point six{two.z * ((u + v) % p) % p * ((u + v) % p) % p,
                    two.x * ((u + p - v) % p) % p * ((u + p - v) % p) % p};
    return dbl(six).z % p == 0;
  };
  unsigned groups = 0;
  unsigned twos = 0;
  unsigned torsion = 0;
  for (std::uint64_t p = 1009; p < 2600; p += 2) {
    if (!oracle::is_prime(p)) {
      continue;
    }
    const Montgomery63 m(p);
    TwelveTorsionFamily family{InverseInForm(m)};
    std::array<Reduced, 4> x0{};
    std::array<Reduced, 4> a24{};
    if (family.next_curves<4>(x0, a24) != 1U) {
      continue;  // a denominator divisible by p: a bad reduction
    }
    for (std::size_t k = 0; k < 4; ++k) {
      const std::uint64_t x = m.from_form(x0[k]);
      const std::uint64_t c = m.from_form(a24[k]);
      const std::uint64_t a = (4 * c + p - 2) % p;
      const auto f = [&](std::uint64_t t) { return (t * t % p * t + a * t % p * t + t) % p; };
      if ((a * a + p - 4) % p == 0 || f(x) == 0) {
        continue;  // singular, or the start point has order 2
      }
      std::int64_t sum = 0;
      for (std::uint64_t t = 0; t < p; ++t) {
        sum += legendre(f(t), p);
      }
      const std::int64_t order = static_cast<std::int64_t>(p) + 1 + legendre(f(x), p) * sum;
      EXPECT_EQ(order % 12, 0) << "p " << p << " curve " << k;
      ++groups;
      twos += static_cast<unsigned>(__builtin_ctzll(static_cast<std::uint64_t>(order)));
      torsion += killed_by_12(x, c, p) ? 1U : 0U;
    }
  }
  ASSERT_GT(groups, 600U);
  EXPECT_LT(torsion, groups / 20) << "the start point should have infinite order";
  EXPECT_GT(static_cast<double>(twos) / groups, 3.5);
}

}  // namespace
