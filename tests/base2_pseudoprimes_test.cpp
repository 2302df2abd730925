// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The prime test below 2^40: one strong test to base 2 and the list of the
// composites that pass it, against the slow test.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

#include "factor/detail/base2_pseudoprimes.h"
#include "factor/detail/primality.h"
#include "tests/oracle/slow_prime.h"

namespace {

using factor::detail::is_base2_strong_pseudoprime;
using factor::detail::is_prime_without_small_factors;
using factor::detail::kBase2PseudoprimesBelow;

// A strong probable prime to base 2 by plain remainders, apart from the
// library's Montgomery form.
bool slow_strong_base_2(std::uint64_t n) {
  std::uint64_t d = n - 1;
  int twos = 0;
  for (; (d & 1U) == 0; d >>= 1U) {
    ++twos;
  }
  std::uint64_t x = oracle::pow_mod(2, d, n);
  if (x == 1 || x == n - 1) {
    return true;
  }
  for (int i = 1; i < twos; ++i) {
    x = oracle::mul_mod(x, x, n);
    if (x == n - 1) {
      return true;
    }
  }
  return false;
}

struct Case {
  std::uint64_t n;
  bool pseudoprime;  // in the list
  bool prime;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.n; }

class Base2Pseudoprimes : public ::testing::TestWithParam<Case> {};

TEST_P(Base2Pseudoprimes, ListAndTestAgreeWithSlowTest) {
  const Case& c = GetParam();
  EXPECT_EQ(is_base2_strong_pseudoprime(c.n), c.pseudoprime);
  // The whole test, which takes the list below its bound only.
  EXPECT_EQ(is_prime_without_small_factors(c.n), c.prime);
  EXPECT_EQ(oracle::is_prime(c.n), c.prime);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Base2Pseudoprimes,
    ::testing::Values(Case{2047, true, false},         // the first: 23 * 89
                      Case{3277, true, false},         // the second
                      Case{3215031751, true, false},   // strong to bases 2, 3, 5 and 7
                      Case{4294901761, true, false},   // the last below 2^32
                      Case{4294901759, false, false},  // beside it
                      Case{std::uint64_t{2047} * 2047, false, false},  // a square of the first
                      Case{10007, false, true},                        // the first prime above 10^4
                      Case{65537, false, true},                        // 2^16 + 1
                      Case{4294967291, false, true},                   // the last prime below 2^32
                      Case{4294967295, false, false},                  // 3 * 5 * 17 * 257 * 65537
                      Case{4294967297, true, false},                   // 2^32 + 1 = 641 * 6700417
                      Case{4759123141, true, false},       // the first composite strong to 2, 7, 61
                      Case{1099510579201, true, false},    // the last below 2^40
                      Case{1099511627689, false, true},    // the last prime below 2^40
                      Case{1099511627791, false, true}));  // the first prime above, past the list

// Every member of the list, read from the same table the library reads:
// in order, below the bound, composite, strong to base 2, and found by the
// look-up (its filter in front of the search drops none).
TEST(Base2Pseudoprimes, EveryMemberIsACompositeThatPasses) {
  static constexpr std::array<std::uint64_t, 23270> kList = {
#include "factor/detail/base2_pseudoprimes_table.inc"
  };
  std::uint64_t last = 0;
  for (const std::uint64_t n : kList) {
    ASSERT_LT(last, n);
    last = n;
    ASSERT_LT(n, kBase2PseudoprimesBelow);
    ASSERT_FALSE(oracle::is_prime(n)) << n;
    ASSERT_TRUE(slow_strong_base_2(n)) << n;
    ASSERT_TRUE(is_base2_strong_pseudoprime(n)) << n;
    ASSERT_FALSE(is_prime_without_small_factors(n)) << n;
  }
}

// Each odd number of a stretch at the bottom, near 2^31, across 2^32 and at
// the top, and random ones: the list holds exactly the composites that pass
// to base 2.
TEST(Base2Pseudoprimes, AgreeWithSlowTestAcrossTheRange) {
  std::mt19937_64 random(232);
  auto check = [](std::uint64_t n) {
    const bool prime = oracle::is_prime(n);
    ASSERT_EQ(is_base2_strong_pseudoprime(n), !prime && slow_strong_base_2(n)) << n;
    ASSERT_EQ(is_prime_without_small_factors(n), prime) << n;
  };
  for (const std::uint64_t start :
       {std::uint64_t{10001}, (std::uint64_t{1} << 31U) - 20001, (std::uint64_t{1} << 32U) - 20001,
        kBase2PseudoprimesBelow - 40001}) {
    for (std::uint64_t n = start; n < start + 40000; n += 2) {
      check(n);
    }
  }
  for (int i = 0; i < 40000; ++i) {
    check((10001 + random() % (kBase2PseudoprimesBelow - 10001)) | 1U);
  }
}

}  // namespace
