#pragma once

#include <cstdint>

namespace factor::detail {

// A proper divisor (neither 1 nor n) of an odd composite n, by Pollard's
// rho with Brent's cycle finding.  Any odd composite works, prime powers
// included.
std::uint64_t find_divisor_rho(std::uint64_t n) noexcept;

}  // namespace factor::detail
