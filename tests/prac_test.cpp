// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// PRAC's Lucas chains, followed on integers in place of points.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "factor/detail/prac.h"

namespace {

using namespace factor::detail;  // NOLINT: the pieces under test

// Integers as the "points": a chain is right exactly when every
// differential addition is given the true difference and the chain ends
// at k.
struct IntegerChain {
  [[nodiscard]] std::uint64_t dbl(std::uint64_t a) const { return 2 * a; }
  [[nodiscard]] std::uint64_t add(std::uint64_t a, std::uint64_t b, std::uint64_t d) const {
    EXPECT_EQ(a > b ? a - b : b - a, d) << a << " + " << b;
    return a + b;
  }
};

TEST(Prac, ChainsReachTheirNumberWithTrueDifferences) {
  for (std::uint64_t k = 3; k < 3000; k += 2) {
    const prac::Chain chain = prac::best_chain(k);
    if (chain.cost == 0) {
      continue;  // no chain among the tried r: allowed, the planner rejects it
    }
    std::vector<std::uint8_t> steps(chain.steps.begin(), chain.steps.begin() + chain.length);
    steps.push_back(prac::kEnd);
    ASSERT_EQ(prac::multiply(IntegerChain{}, std::uint64_t{1}, steps.data(), steps.size()), k);
  }
  // Chains in a row multiply.
  std::vector<std::uint8_t> steps;
  for (const std::uint64_t p : {3U, 5U, 7U, 101U}) {
    const prac::Chain chain = prac::best_chain(p);
    steps.insert(steps.end(), chain.steps.begin(), chain.steps.begin() + chain.length);
    steps.push_back(prac::kEnd);
  }
  EXPECT_EQ(prac::multiply(IntegerChain{}, std::uint64_t{1}, steps.data(), steps.size()),
            3U * 5U * 7U * 101U);
}

}  // namespace
