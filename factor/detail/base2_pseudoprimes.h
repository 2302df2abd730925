// The prime test below 2^32: one strong probable-prime test to base 2 and
// a look-up in the list of the composites that pass it.
#pragma once

#include <cstdint>

namespace factor::detail {

// The list holds every base-2 strong pseudoprime below this bound.
inline constexpr std::uint64_t kBase2PseudoprimesBelow = std::uint64_t{1} << 32U;

// Whether n is one of them: an odd composite below the bound that is a
// strong probable prime to base 2.
bool is_base2_strong_pseudoprime(std::uint64_t n) noexcept;

// Exact for every odd n with 10^4 < n < kBase2PseudoprimesBelow.
bool is_prime_below_2_32(std::uint64_t n) noexcept;

}  // namespace factor::detail
