// A table of the primes below 2^22, one bit per odd number (256 KiB).
#pragma once

#include <cstdint>

namespace factor::detail {

// The table covers the odd numbers below this.
inline constexpr std::uint64_t kPrimeBitsBelow = std::uint64_t{1} << 22U;

// Whether the odd n < kPrimeBitsBelow is prime.
bool is_prime_in_table(std::uint64_t n) noexcept;

}  // namespace factor::detail
