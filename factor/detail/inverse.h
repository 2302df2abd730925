// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Inverses modulo 2^64, and exact division through them.
#pragma once

#include <cstdint>

namespace factor::detail {

// The inverse of an odd a modulo 2^64, by Newton's iteration x <- x(2 - ax).
// Each step doubles the number of correct low bits; (3a) xor 2 is already
// correct to 5 bits for every odd a, so four steps give 5 * 2^4 = 80 >= 64.
constexpr std::uint64_t inverse_mod_2_64(std::uint64_t a) noexcept {
  std::uint64_t x = (3U * a) ^ 2U;
  for (int i = 0; i < 4; ++i) {
    x *= 2U - a * x;
  }
  return x;
}

// n / d for an odd d that divides n.  n = d * q with q < 2^64, so
// n * d^-1 = q * (d * d^-1) = q modulo 2^64: the product is q itself.
constexpr std::uint64_t exact_quotient(std::uint64_t n, std::uint64_t odd_divisor) noexcept {
  return n * inverse_mod_2_64(odd_divisor);
}

}  // namespace factor::detail
