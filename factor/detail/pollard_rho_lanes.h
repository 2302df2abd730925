// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Pollard's rho with Brent's cycle finding, four sequences side by side,
// for the composites below kRhoBelow (tuning.h) whose factors are all
// large.
#pragma once

#include <cstdint>

namespace factor::detail {

// A proper divisor (neither 1 nor n) of an odd composite n < 2^63, prime
// powers included, as find_divisor_rho gives: the same method, with the
// steps of four sequences interleaved.
std::uint64_t find_divisor_rho_lanes(std::uint64_t n) noexcept;

}  // namespace factor::detail
