// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The divisor search against its contract and against plain trial division.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "factor/detail/prime_bits.h"
#include "factor/mnogitel.h"

namespace {

using factor::mnogitel;

struct DivisorCase {
  std::int64_t n;
  std::int64_t d;
  std::int64_t q;
};

void PrintTo(const DivisorCase& c, std::ostream* os) { *os << c.n; }

class Mnogitel : public ::testing::TestWithParam<DivisorCase> {};

TEST_P(Mnogitel, GivesSmallestDivisorAndCofactor) {
  std::int64_t d = 0;
  std::int64_t q = 0;
  mnogitel(GetParam().n, d, q);
  EXPECT_EQ(d, GetParam().d);
  EXPECT_EQ(q, GetParam().q);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Mnogitel,
    ::testing::Values(DivisorCase{2, 2, 1}, DivisorCase{3, 3, 1}, DivisorCase{4, 2, 2},
                      DivisorCase{9, 3, 3}, DivisorCase{15, 3, 5}, DivisorCase{49, 7, 7},
                      DivisorCase{97, 97, 1},
                      DivisorCase{4611686018427387904, 2, 2305843009213693952},
                      DivisorCase{9223372036854775807, 7, 1317624576693539401},
                      DivisorCase{1000000000000000003, 1000000000000000003, 1},
                      // a prime of the trial table, and its square, just past the
                      // table of least factors
                      DivisorCase{1031, 1031, 1},
                      DivisorCase{std::int64_t{1031} * 1031, 1031, 1031},
                      // the largest prime below 2^63, and a square of a 31-bit prime
                      DivisorCase{9223372036854775783, 9223372036854775783, 1},
                      DivisorCase{4611686014132420609, 2147483647, 2147483647}));

TEST(Mnogitel, BelowTwoSetsDivisorTwoAndLeavesQuotient) {
  for (const std::int64_t n :
       {std::int64_t{1}, std::int64_t{0}, std::int64_t{-1}, std::int64_t{-12}, INT64_MIN}) {
    std::int64_t d = 0;
    std::int64_t q = 777;
    mnogitel(n, d, q);
    EXPECT_EQ(d, 2) << n;
    EXPECT_EQ(q, 777) << n;
  }
}

// The plain search of the program's first design: candidates from 2 upward,
// stopping at the square root.
std::int64_t trial_division(std::int64_t n) {
  for (std::int64_t d = 2; d <= n / d; ++d) {
    if (n % d == 0) {
      return d;
    }
  }
  return n;
}

void expect_agreement_with_trial_division(std::int64_t from, std::int64_t to) {
  for (std::int64_t n = from; n <= to; ++n) {
    std::int64_t d = 0;
    std::int64_t q = 0;
    mnogitel(n, d, q);
    const std::int64_t expected = trial_division(n);
    ASSERT_EQ(d, expected) << n;
    ASSERT_EQ(q, n / expected) << n;
  }
}

TEST(Mnogitel, AgreesWithTrialDivisionUpToAMillion) {
  expect_agreement_with_trial_division(2, 1000000);
}

TEST(Mnogitel, AgreesWithTrialDivisionWhereTheTableOfLeastFactorsEnds) {
  // Below 2^20 the least factor of an odd number comes from a table; the
  // rest of it after the first million, and past its end.
  expect_agreement_with_trial_division(1000001, (std::int64_t{1} << 20) + 2000);
}

TEST(Mnogitel, AgreesWithTrialDivisionWhereTheTableStopsSettlingNumbers) {
  // Below 4139^2 the bit table and the primes up to 4133 settle every
  // number on their own (divide_small), up to the last composites whose
  // least prime is 4133; from 4139^2 on, the first blocks of the trial
  // table, the prime test and the rest of the table take over
  // (smallest_prime_factor).
  expect_agreement_with_trial_division(4133LL * 4133 - 100, 4139LL * 4139 + 2000);
}

TEST(Mnogitel, FindsEachPrimeOfTheTableAsTheLeastFactor) {
  // Below 4139^2 a composite is trial-divided sixteen primes at a time;
  // its square and its product with the next prime make each prime of the
  // table the answer, wherever it lies among the sixteen.
  std::vector<std::int64_t> primes;
  for (std::int64_t p = 7; p <= 4139; p += 2) {
    if (trial_division(p) == p) {
      primes.push_back(p);
    }
  }
  for (std::size_t i = 0; i + 1 < primes.size(); ++i) {
    const std::int64_t p = primes[i];
    for (const std::int64_t n : {p * p, p * primes[i + 1]}) {
      std::int64_t d = 0;
      std::int64_t q = 0;
      mnogitel(n, d, q);
      ASSERT_EQ(d, p) << n;
      ASSERT_EQ(q, n / p) << n;
    }
  }
}

TEST(PrimeBitTable, MarksExactlyThePrimesOfASieve) {
  // Every number prime to 30 that the table covers, its last word included.
  constexpr std::uint64_t kEnd = factor::detail::kPrimeBitsBelow;
  std::vector<bool> composite(kEnd, false);
  for (std::uint64_t p = 3; p * p < kEnd; p += 2) {
    if (!composite[p]) {
      for (std::uint64_t m = p * p; m < kEnd; m += 2 * p) {
        composite[m] = true;
      }
    }
  }
  for (std::uint64_t n = 1; n < kEnd; n += 2) {
    if (n % 3 != 0 && n % 5 != 0) {
      ASSERT_EQ(factor::detail::is_prime_in_table(static_cast<std::uint32_t>(n)),
                n != 1 && !composite[n])
          << n;
    }
  }
}

TEST(Mnogitel, AgreesWithTrialDivisionOnNumbersWithFactorsNearAMillion) {
  // Products of two primes around 10^6 and their neighbours: beyond the
  // trial-division table but still quick to check by plain search.
  constexpr std::int64_t kProduct = 999983LL * 1000003LL;
  expect_agreement_with_trial_division(kProduct - 2000, kProduct + 2000);
}

}  // namespace
