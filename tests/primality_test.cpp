// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The prime test above the trial table, against a slow one: both halves
// of Baillie-PSW, the word boundaries where its arithmetic changes, and
// the fallback to fixed bases.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "factor/detail/primality.h"
#include "tests/oracle/slow_prime.h"

namespace {

using namespace factor::detail;  // NOLINT: the pieces under test

// Each half of the prime test lets through composites that the other half
// stops; the whole test stops both.
TEST(PrimeTest, EachHalfCatchesWhatTheOtherMisses) {
  // Base-2 strong pseudoprimes, caught by the Lucas half (from 2^62 on in
  // balanced arithmetic).
  for (const std::uint64_t n : {15841ULL, 29341ULL, 42799ULL, 3215031751ULL, 2152302898747ULL,
                                3825123056546413051ULL, 8488403154737110153ULL}) {
    ASSERT_TRUE(oracle::is_strong_probable_prime(n, 2) && !oracle::is_prime(n)) << n;
    EXPECT_FALSE(is_prime_without_small_factors(n)) << n;
  }
  // Extra strong Lucas pseudoprimes, caught by the base-2 half.
  for (const std::uint64_t n :
       {10877ULL, 27971ULL, 29681ULL, 30739ULL, 31631ULL, 39059ULL, 72389ULL, 73919ULL, 75077ULL}) {
    ASSERT_FALSE(oracle::is_prime(n)) << n;
    EXPECT_FALSE(is_prime_without_small_factors(n)) << n;
  }
}

TEST(PrimeTest, AgreesWithSlowTestAcrossTheRange) {
  // Stretches at the bottom, at the word boundaries, either side of 2^62,
  // where the Lucas steps turn balanced, and at the top.
  const std::uint64_t starts[] = {10001,
                                  (1ULL << 32) - 1001,
                                  (1ULL << 60) - 1001,
                                  (1ULL << 62) - 1001,
                                  (1ULL << 62) + 1,
                                  (1ULL << 63) - 2001};
  for (const std::uint64_t start : starts) {
    for (std::uint64_t n = start; n - start <= 2000; n += 2) {
      ASSERT_EQ(is_prime_without_small_factors(n), oracle::is_prime(n)) << n;
    }
  }
  // Squares of primes, which the Lucas half cannot take, up to the largest
  // below 2^63.
  const std::uint64_t largest = oracle::previous_prime(3037000499);  // below 2^31.5
  for (const std::uint64_t p : {std::uint64_t{4139}, std::uint64_t{1000003}, largest}) {
    EXPECT_FALSE(is_prime_without_small_factors(p * p)) << p;
  }
}

// Numbers that are 1 mod 8 and squares modulo every odd prime up to 101
// have (P^2 - 4 / n) = 1 for every Lucas parameter P the test tries, and
// go to Miller-Rabin to fixed bases instead: primes, composites without a
// prime below 40000, and composites whose least prime lies above the trial
// table, as the search's parts have.
TEST(PrimeTest, NumbersWithoutALucasParameterGoToTheFixedBases) {
  const std::uint64_t inputs[] = {
      5181999312732150841ULL, 3609596681611554841ULL, 7751831123677785769ULL,
      2823501576553273729ULL, 8711028127544117281ULL, 200433967778343121ULL,
      276416289581041ULL,     1674756984289ULL,       7539529367095012681ULL,
      8754343086386085049ULL, 7619410624528270129ULL, 57369870422281561ULL,
      60790947864388921ULL,   64751575571929ULL,      59858854478329ULL};
  constexpr std::array<std::uint64_t, 25> kOddPrimes = {3,  5,  7,  11, 13, 17, 19, 23, 29,
                                                        31, 37, 41, 43, 47, 53, 59, 61, 67,
                                                        71, 73, 79, 83, 89, 97, 101};
  unsigned primes = 0;
  for (const std::uint64_t n : inputs) {
    ASSERT_EQ(n % 8, 1U) << n;
    for (const std::uint64_t q : kOddPrimes) {
      ASSERT_EQ(oracle::pow_mod(n, (q - 1) / 2, q), 1U) << n << " is not a square modulo " << q;
    }
    EXPECT_EQ(is_prime_without_small_factors(n), oracle::is_prime(n)) << n;
    primes += oracle::is_prime(n) ? 1U : 0U;
  }
  EXPECT_EQ(primes, 8U);
}

}  // namespace
