// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The smallest prime factor of an odd number below 2^63.
//
// Trial division by the small primes settles every n with such a factor;
// a deterministic prime test settles the primes; what is left is a
// composite whose prime factors are all large, which is split completely
// (elliptic curves for the larger, Pollard's rho for the smaller and as the
// fallback), and the least of its prime factors is the answer.  Every step
// is exact, so the result is always that of trial division from 2 upward.
#pragma once

#include <cstdint>

namespace factor::detail {

// For an odd n with kSmallBelow <= n < 2^63 (search_bounds.h): mnogitel
// answers the even and the smaller ones itself.
std::uint64_t smallest_prime_factor(std::uint64_t n) noexcept;

}  // namespace factor::detail
