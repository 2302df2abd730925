// The smallest prime factor of a 64-bit number.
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

// n >= 2.
std::uint64_t smallest_prime_factor(std::uint64_t n) noexcept;

}  // namespace factor::detail
