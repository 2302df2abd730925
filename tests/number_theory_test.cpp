// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The small pieces of number theory under the divisor search: the gcd,
// the Jacobi symbol, integer roots and trial division, each against a
// plain computation.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "factor/detail/gcd.h"
#include "factor/detail/jacobi.h"
#include "factor/detail/perfect_power.h"
#include "factor/detail/trial_division.h"
#include "tests/oracle/slow_prime.h"

namespace {

using namespace factor::detail;  // NOLINT: the pieces under test

TEST(GcdWithOdd, AgreesWithEuclid) {
  std::mt19937_64 random(6);
  for (int i = 0; i < 4000; ++i) {
    // Both below 2^63, as the search's values and moduli are.
    const std::uint64_t m = (random() >> 1U) | 1U;
    // Values with common factors more often than random ones.
    const std::uint64_t a =
        i % 2 == 0 ? random() >> 1U : (random() % 1000) * (m / (1024 + random() % 1024));
    ASSERT_EQ(gcd_with_odd(a, m), std::gcd(a, m)) << a << ", " << m;
  }
  EXPECT_EQ(gcd_with_odd(0, 15), 15U);
  EXPECT_EQ(gcd_with_odd((std::uint64_t{1} << 63U) - 1, 35), 7U);  // 2^63 - 1 = 7 * 73 * ...
  EXPECT_EQ(gcd_with_odd(std::uint64_t{1} << 62U, 9223372036854775783U), 1U);
}

TEST(Jacobi, IsEulersCriterionForPrimesAndMultiplicative) {
  std::mt19937_64 random(7);
  const std::uint64_t primes[] = {3, 5, 4139, 1000000007, 9223372036854775783};
  for (const std::uint64_t p : primes) {
    for (int i = 0; i < 200; ++i) {
      const std::uint64_t a = random();
      const std::uint64_t euler = oracle::pow_mod(a, (p - 1) / 2, p);
      const int expected = a % p == 0 ? 0 : euler == 1 ? 1 : -1;
      ASSERT_EQ(jacobi(a, p), expected) << a << " / " << p;
    }
  }
  for (int i = 0; i < 200; ++i) {
    const std::uint64_t a = random() % 100000;
    ASSERT_EQ(jacobi(a, 4139ULL * 1000000007ULL), jacobi(a, 4139) * jacobi(a, 1000000007)) << a;
  }
}

TEST(Roots, AreFloorsAtEveryPowerBoundary) {
  for (std::uint64_t r : {0ULL, 1ULL, 2ULL, 3ULL, 94906265ULL, 3037000499ULL, 4294967295ULL}) {
    const std::uint64_t square = r * r;
    EXPECT_EQ(integer_sqrt(square), r);
    if (r > 0) {
      EXPECT_EQ(integer_sqrt(square - 1), r - 1);
    }
    if (r < 4294967295ULL) {
      EXPECT_EQ(integer_sqrt(square + 2 * r), r);  // (r+1)^2 - 1
    }
  }
  EXPECT_EQ(integer_sqrt(~std::uint64_t{0}), 4294967295U);
  for (std::uint64_t r : {0ULL, 1ULL, 2ULL, 4139ULL, 2097151ULL, 2097152ULL, 2642245ULL}) {
    const std::uint64_t cube = r * r * r;
    EXPECT_EQ(integer_cbrt(cube), r);
    if (r > 0) {
      EXPECT_EQ(integer_cbrt(cube - 1), r - 1);
    }
  }
  EXPECT_EQ(integer_cbrt(~std::uint64_t{0}), 2642245U);
  for (std::uint64_t r : {1ULL, 2ULL, 3ULL, 4139ULL, 6208ULL, 7131ULL}) {
    const std::uint64_t fifth = r * r * r * r * r;
    EXPECT_EQ(integer_fifth_root(fifth), r);
    EXPECT_EQ(integer_fifth_root(fifth - 1), r - 1);
  }
  EXPECT_EQ(integer_fifth_root(~std::uint64_t{0}), 7131U);
}

// Each of trial division's lanes that this build and processor have: the
// search takes only the fastest, so the others are tried here.
std::vector<TrialLanes> available_lanes() {
  std::vector<TrialLanes> lanes;
  for (const TrialLanes l : {TrialLanes::kWide, TrialLanes::kSse2, TrialLanes::kAvx2}) {
    if (trial_lanes_available(l)) {
      lanes.push_back(l);
    }
  }
  return lanes;
}

// Each half of the prime test lets through composites that the other half
// stops; the whole test stops both.
TEST(TrialDivision, FindsTheSmallestTablePrimeOrProvesPrime) {
  struct Case {
    std::uint64_t n;
    TrialResult::Kind kind;
    std::uint64_t divisor;
  };
  const Case cases[] = {
      {3, TrialResult::kDivisor, 3},      // a table prime itself
      {4133, TrialResult::kPrime, 4133},  // proved prime before its own turn
      {4133ULL * 4133, TrialResult::kDivisor, 4133},
      {3ULL * 4133, TrialResult::kDivisor, 3},
      {4127ULL * 4133, TrialResult::kDivisor, 4127},
      {4139, TrialResult::kPrime, 4139},           // the first prime past the table
      {17081671, TrialResult::kPrime, 17081671},   // the last prime below 4133^2
      {4139ULL * 4139, TrialResult::kUnknown, 0},  // no table prime divides it
      {4139ULL * 4153, TrialResult::kUnknown, 0},
      // Either side of 2^46, where the 32-bit lanes give way to 64-bit
      // products: the largest fold (2^46 - 1), the table's last prime, and
      // a number that no table prime divides.
      {70368744177663ULL, TrialResult::kDivisor, 3},
      {4133ULL * 17026069231ULL, TrialResult::kDivisor, 4133},
      {4139ULL * 17001387803ULL, TrialResult::kUnknown, 0},
      {70368744177643ULL, TrialResult::kUnknown, 0},  // the largest prime below 2^46
      {4127ULL * 17050822441ULL, TrialResult::kDivisor, 4127},
      {9223372036854775783ULL, TrialResult::kUnknown, 0},
  };
  for (const TrialLanes lanes : available_lanes()) {
    SCOPED_TRACE(static_cast<int>(lanes));
    for (const Case& c : cases) {
      const TrialResult r = trial_divide_with(lanes, c.n, 0, kTrialBlocks);
      EXPECT_EQ(r.kind, c.kind) << c.n;
      if (c.kind == TrialResult::kDivisor) {
        EXPECT_EQ(r.divisor, c.divisor) << c.n;
      }
    }
  }
  const TrialResult r = trial_divide(4133ULL * 17026069231ULL, 0, kTrialBlocks);
  EXPECT_EQ(r.divisor, 4133U);
}

// Every lane against the 64-bit loop, on numbers of every length up to
// 2^46 and a little beyond, half of them a table prime times a random
// number, over random spans of blocks.
TEST(TrialDivision, EveryLaneAgreesWithTheWideLoop) {
  std::mt19937_64 random(46);
  for (int i = 0; i < 200000; ++i) {
    const unsigned bits = 2 + static_cast<unsigned>(random() % 46);
    std::uint64_t n = (random() >> (64U - bits)) | 1U;
    if (i % 2 == 0) {
      const std::uint64_t small = (random() % 4134) | 1U;
      n = small * ((n >> 13U) | 1U);
    }
    if (n < 3) {
      continue;
    }
    const std::size_t first = random() % 4 == 0 ? random() % kTrialBlocks : 0;
    const std::size_t last = first + 1 + random() % (kTrialBlocks - first);
    const TrialResult wide = trial_divide_with(TrialLanes::kWide, n, first, last);
    for (const TrialLanes lanes : available_lanes()) {
      const TrialResult r = trial_divide_with(lanes, n, first, last);
      ASSERT_EQ(r.kind, wide.kind) << n << " lanes " << static_cast<int>(lanes);
      ASSERT_EQ(r.divisor, wide.divisor) << n << " lanes " << static_cast<int>(lanes);
    }
  }
}

// The cases near the end are set for a bound of 2^15.
TEST(TrialDivision, SecondTableFindsTheLeastPrimeBelowTheBound) {
  struct Case {
    std::uint64_t n;
    std::uint64_t below;
    std::uint64_t divisor;  // 0: none in [kTrialBound, below)
  };
  const Case cases[] = {
      {4139ULL * 4139, 4140, 4139},                 // the first prime of the table
      {4139ULL * 4153, 4139, 0},                    // the bound itself is excluded
      {4153ULL * 4139 * 4157, kMiddleBound, 4139},  // the least of several
      {4157ULL * 4153, 4157, 4153},
      {4157ULL * 4159, 4157, 0},
      {32749ULL * 32749, kMiddleBound, 32749},    // the last prime below the bound
      {32771ULL * 32771, kMiddleBound, 0},        // the first prime past it pads the table
      {9223372036854775783ULL, kMiddleBound, 0},  // a prime
  };
  for (const Case& c : cases) {
    EXPECT_EQ(middle_prime_divisor(c.n, c.below), c.divisor) << c.n << " below " << c.below;
  }
}

}  // namespace
