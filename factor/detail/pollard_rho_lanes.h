// Pollard's rho with Brent's cycle finding, four sequences side by side,
// for the composites below kRhoBelow (search_bounds.h) whose factors are
// all large.
#pragma once

#include <cstdint>

namespace factor::detail {

// The largest modulus the arithmetic takes (see pollard_rho_lanes.cpp).
inline constexpr std::uint64_t kRhoLanesBelow = std::uint64_t{1} << 60U;

// A proper divisor (neither 1 nor n) of an odd composite n < kRhoLanesBelow,
// prime powers included, as find_divisor_rho gives: the same method, with
// the steps of four sequences interleaved.
std::uint64_t find_divisor_rho_lanes(std::uint64_t n) noexcept;

}  // namespace factor::detail
