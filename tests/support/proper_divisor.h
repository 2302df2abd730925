// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The one thing a splitting method must give: a proper divisor.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

namespace support {

inline void ExpectProperDivisor(std::uint64_t n, std::uint64_t g) {
  EXPECT_TRUE(g > 1 && g < n && n % g == 0) << n << " gave " << g;
}

}  // namespace support
