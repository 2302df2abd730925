// A deterministic prime test for 32-bit numbers, cheaper than the full
// 64-bit test.
#pragma once

#include <cstdint>

namespace factor::detail {

// Whether n is prime, for odd n with 61 < n < 2^32.  Strong probable-prime
// tests (Miller-Rabin) to the bases 2, 7 and 61: the least composite that
// passes all three is 4,759,123,141 (Jaeschke, 1993), above 2^32.
bool is_prime_below_2_32(std::uint32_t n) noexcept;

}  // namespace factor::detail
