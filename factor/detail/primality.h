// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Deterministic primality for the numbers the divisor search meets.
#pragma once

#include <cstdint>

namespace factor::detail {

// Whether an odd n with 10^4 < n < 2^63 is prime, for a caller that has
// done its own trial division (the test is exact for every such n, but a
// table prime is cheaper to find by trial).
bool is_prime_without_small_factors(std::uint64_t n) noexcept;

}  // namespace factor::detail
