// The smallest prime factor of a 64-bit number, by three methods:
//   - trial division by the primes below 1024, which settles every n with
//     such a factor and every n below 1024^2 outright;
//   - a deterministic Miller-Rabin test (prime_test.h) for what is left;
//   - for a composite with no small factor, a complete split by Pollard's
//     rho (pollard_rho.h) and the least of the prime factors found.
// Each method gives the true answer, not an estimate, so the result is
// always that of trial division from 2 upward.
#pragma once

#include <cstdint>

namespace factor::detail {

// n >= 2.
std::uint64_t smallest_prime_factor(std::uint64_t n) noexcept;

}  // namespace factor::detail
