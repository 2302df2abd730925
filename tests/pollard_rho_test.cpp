// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Pollard's rho on one sequence, the fallback after the curves.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "factor/detail/pollard_rho.h"
#include "tests/oracle/slow_prime.h"
#include "tests/support/proper_divisor.h"

namespace {

using namespace factor::detail;  // NOLINT: the pieces under test
using oracle::random_prime;
using support::ExpectProperDivisor;

TEST(PollardRho, SplitsSmallComposites) {
  std::mt19937_64 random(9);
  for (unsigned bits = 24; bits <= 44; ++bits) {
    for (int i = 0; i < 8; ++i) {
      const std::uint64_t n =
          random_prime(random, bits / 2) * random_prime(random, bits - bits / 2);
      ExpectProperDivisor(n, find_divisor_rho(n));
    }
  }
  // Either side of 2^60 and of 2^62, where the steps change their
  // arithmetic (rho takes those only when the curves give up).
  for (const std::uint64_t n :
       {4139ULL * 4139, 4139ULL * 4139 * 4139, 1048573ULL * 1099514773507ULL,
        1048573ULL * 1099514773561ULL, 1048573ULL * 4398046511093ULL, 1048573ULL * 4398059094053ULL,
        2147483647ULL * 4294967291ULL}) {
    ExpectProperDivisor(n, find_divisor_rho(n));
  }
}

}  // namespace
