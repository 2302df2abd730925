// Deterministic primality for every 64-bit number.
#pragma once

#include <cstdint>

namespace factor::detail {

// Every n < 2^64.
bool is_prime(std::uint64_t n) noexcept;

// The test alone, without the trial division that is_prime starts with,
// for a caller that has done its own: odd n > 10^4.
bool is_prime_without_small_factors(std::uint64_t n) noexcept;

// The two halves of the test, exposed for the tests; odd n > 10^4 each.
// A strong probable prime to base 2 (Miller-Rabin).
bool is_strong_probable_prime_base_2(std::uint64_t n) noexcept;
// An extra strong Lucas probable prime with Baillie's parameters: Q = 1
// and the first P = 3, 4, 5, ... with (P^2 - 4 / n) = -1.  False for a
// square, which has no such P.
bool is_extra_strong_lucas_probable_prime(std::uint64_t n) noexcept;

}  // namespace factor::detail
