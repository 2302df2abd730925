// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Rho on four lanes: a proper divisor of every odd composite it takes, at
// every size, in each of the arithmetics that the size picks.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "factor/detail/pollard_rho_lanes.h"
#include "tests/oracle/slow_prime.h"

namespace {

using factor::detail::find_divisor_rho_lanes;

void ExpectProperDivisor(std::uint64_t n, std::uint64_t d) {
  EXPECT_GT(d, 1U) << n;
  EXPECT_LT(d, n) << n;
  if (d != 0U) {
    EXPECT_EQ(n % d, 0U) << n << " by " << d;
  }
}

class RhoLanes : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(RhoLanes, GivesProperDivisor) {
  ExpectProperDivisor(GetParam(), find_divisor_rho_lanes(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RhoLanes,
    ::testing::Values(9ULL, 15ULL, 21ULL, 25ULL, 27ULL,  // cycles of a few steps: all lanes at once
                      4139ULL * 4139,                    // a square of the least prime it meets
                      4139ULL * 4139 * 4139,             // a cube
                      4139ULL * 4153,                    // two primes with cycles alike in length
                      1048573ULL * 1048573,              // the largest square of a 20-bit prime
                      1048573ULL * 1048571,              // the least prime at the top of its range
                      4139ULL * 4157 * 4159 * 4177,      // four primes
                      3ULL * 1099511627791ULL,           // a tiny prime beside a large one
                      1073741789ULL * 1073741827ULL,     // either side of 2^30: near 2^60
                      1073741789ULL * 1073741783ULL,     // the largest below 2^60 tried here
                      (1ULL << 60U) - 1,  // 3^2 * 5^2 * 7 * 11 * ...: the top of Montgomery60
                      (1ULL << 60U) + 1,  // 17 * 241 * ...: the first odd one of Montgomery62
                      2147483647ULL * 2147483629ULL,  // two primes below 2^31: just below 2^62
                      (1ULL << 62U) + 1,              // 5 * 5581 * ...: Montgomery63Balanced
                      (1ULL << 63U) - 1));  // 7^2 * 73 * 127 * ...: the largest odd word it takes

// Every odd composite below 2^17: the short cycles, where lanes fail
// together and batches hold every prime of n, come up here.
TEST(RhoLanes, SplitsEveryOddCompositeBelow2To17) {
  for (std::uint64_t n = 9; n < (1U << 17U); n += 2) {
    if (!oracle::is_prime(n)) {
      const std::uint64_t d = find_divisor_rho_lanes(n);
      ASSERT_TRUE(d > 1 && d < n && n % d == 0) << n << " by " << d;
    }
  }
}

// Products of two random primes of every pair of sizes up to 63 bits.
TEST(RhoLanes, SplitsSemiprimesOfEverySize) {
  std::mt19937_64 random(40);
  for (unsigned bits = 6; bits <= 63; ++bits) {
    for (int i = 0; i < 6; ++i) {
      const unsigned small = 3 + static_cast<unsigned>(random() % (bits / 2 - 2));
      const std::uint64_t p = oracle::random_prime(random, small);
      const std::uint64_t q = oracle::random_prime(random, bits - small);
      ExpectProperDivisor(p * q, find_divisor_rho_lanes(p * q));
    }
  }
}

}  // namespace
