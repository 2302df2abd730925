// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Integer roots of 64-bit numbers.
#pragma once

#include <cstdint>

namespace factor::detail {

// floor(sqrt(n)) for every n < 2^64.
std::uint64_t integer_sqrt(std::uint64_t n) noexcept;
// floor(cbrt(n)) for every n < 2^64.
std::uint64_t integer_cbrt(std::uint64_t n) noexcept;
// floor(n^(1/5)) for every n < 2^64.
std::uint64_t integer_fifth_root(std::uint64_t n) noexcept;

inline bool is_square(std::uint64_t n) noexcept {
  const std::uint64_t r = integer_sqrt(n);
  return r * r == n;
}

}  // namespace factor::detail
