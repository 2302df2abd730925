// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The divisor search.
#pragma once

#include <cstdint>

namespace factor {

// For n >= 2: d is the smallest divisor of n that is at least 2 (so d is
// prime), and q = n / d exactly; q is 1 exactly when n is prime.
// For n < 2: d becomes 2 and q keeps the value it had.
//
// The answer is that of plain trial division from 2 upward, found fast:
// see smallest_prime_factor.h for the methods.
void mnogitel(std::int64_t n, std::int64_t& d, std::int64_t& q) noexcept;

}  // namespace factor
