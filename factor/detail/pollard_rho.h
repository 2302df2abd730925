// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Pollard's rho method with Brent's cycle finding.
#pragma once

#include <cstdint>

namespace factor::detail {

// A proper divisor (neither 1 nor n) of an odd composite n < 2^63, prime
// powers included: modulo p^k the sequence closes its cycle no sooner than
// modulo p, and a cycle modulo p alone yields a proper divisor.
std::uint64_t find_divisor_rho(std::uint64_t n) noexcept;

}  // namespace factor::detail
