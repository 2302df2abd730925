// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

namespace factor::detail {

// g++ and clang both provide 128-bit types on 64-bit targets; the product
// of two 64-bit values always fits in them.
__extension__ using uint128 = unsigned __int128;
__extension__ using int128 = __int128;

inline std::uint64_t mul_high(std::uint64_t a, std::uint64_t b) noexcept {
  return static_cast<std::uint64_t>((static_cast<uint128>(a) * b) >> 64U);
}

}  // namespace factor::detail
