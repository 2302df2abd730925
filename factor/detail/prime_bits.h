// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// A table of the primes below 4139^2, one bit per number prime to 30 (558 KiB).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace factor::detail {

// The table covers the numbers below this: 71381 words of 64 bits, eight
// bits for each span of 30 numbers.
inline constexpr std::size_t kPrimeBitsWords = 71381;
inline constexpr std::uint64_t kPrimeBitsBelow = std::uint64_t{kPrimeBitsWords} * 8U * 30U;

// Bit j of span k, that is of word (8k + j) / 64, stands for 30k + r where
// r is the j-th of the residues prime to 30: 1, 7, 11, 13, 17, 19, 23, 29.
extern const std::array<std::uint64_t, kPrimeBitsWords> kPrimeBits;

// The bit within its span of each residue prime to 30 (the others: 0, so
// that a look-up for any n stays within the table).
inline constexpr std::array<std::uint8_t, 30> kSpanBit = [] {
  std::array<std::uint8_t, 30> bit{};
  unsigned j = 0;
  for (unsigned r = 0; r < 30; ++r) {
    bit[r] = (r % 2 != 0 && r % 3 != 0 && r % 5 != 0) ? static_cast<std::uint8_t>(j++) : 0U;
  }
  return bit;
}();

// Whether n, prime to 30 and below kPrimeBitsBelow, is prime (for another
// n below kPrimeBitsBelow: some bit of the table).
inline bool is_prime_in_table(std::uint32_t n) noexcept {
  const std::uint32_t span = n / 30U;
  const std::uint32_t bit = 8U * span + kSpanBit[n - 30U * span];
  return ((kPrimeBits[bit >> 6U] >> (bit & 63U)) & 1U) != 0U;
}

}  // namespace factor::detail
