// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Conversions between the program's texts and 64-bit integers.
//
// A text is a std::string of single-byte characters in code page 1251; its
// length is its byte count.  Only the ASCII codes for blank, the two signs,
// the hexadecimal prefixes and the digits have a meaning to the conversion;
// every other byte, the Cyrillic letters included, is an ordinary character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace factor {

// Reads a text as a signed 64-bit number.  Never fails:
//   1. blanks (code 32 only) at the start are skipped;
//   2. one "-" or "+" is taken; nothing is skipped after it;
//   3. "$", "x", "X", "0x" or "0X" selects base 16, otherwise base 10;
//   4. digits are taken while the accumulator is at most the base's bound
//      (922337203685477580 for base 10, 2^60 - 1 for base 16); the digit
//      after that is refused, so a long run is cut short, not saturated;
//   5. a minus sign negates the accumulator.
// All accumulator arithmetic is modulo 2^64; the result is that value read
// as two's complement.  Whatever follows the digits is ignored, and a text
// with no digit gives 0.
std::int64_t text_to_int64(std::string_view text) noexcept;

// The room that write_decimal needs at `out`.
inline constexpr std::size_t kDecimalRoom = 20;

// Writes the decimal digits of `value` at `out`, without leading zeros, and
// gives their number: the number-to-text conversion put straight where the
// digits belong.  The rest of the kDecimalRoom bytes at `out` may be
// written too.
std::size_t write_decimal(char* out, std::uint64_t value) noexcept;

// The number of bytes of a text.
std::size_t text_length(std::string_view text) noexcept;

}  // namespace factor
