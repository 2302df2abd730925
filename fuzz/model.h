// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// An independent model for the fuzz targets: the program's rules for reading
// a number, written plainly and sharing no code with the library, so that a
// fault in the library cannot hide in its own reference.  For primality the
// targets use the tests' slow oracle (tests/oracle/slow_prime.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace model {

using u128 = unsigned __int128;

constexpr u128 kTwo64 = u128{1} << 64U;
constexpr u128 kTwo63 = u128{1} << 63U;

// What an input text gives as a number.  The accumulator is kept as an exact
// 128-bit value (it never exceeds 16 * 2^60 + 15 before the guard refuses the
// next digit), and every reading of it as a signed 64-bit value is done by
// hand, modulo 2^64.
inline std::int64_t number_of_text(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') {
    i = i + 1;
  }
  bool minus = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    minus = text[i] == '-';
    i = i + 1;
  }
  u128 base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    i = i + 1;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i = i + 2;
  }
  const u128 bound = base == 10 ? u128{922337203685477580U} : (u128{1} << 60U) - 1U;
  const char* const digits = base == 10 ? "0123456789" : "0123456789abcdefABCDEF";

  u128 acc = 0;
  for (; i < text.size(); i = i + 1) {
    // memchr, not strchr: a NUL byte in the text must not match the end of
    // the digit list.
    const void* found = std::memchr(digits, text[i], std::strlen(digits));
    if (found == nullptr) {
      break;
    }
    const u128 as_unsigned = acc % kTwo64;
    const bool negative_as_signed = as_unsigned >= kTwo63;
    if (negative_as_signed || as_unsigned > bound) {
      break;
    }
    std::size_t value = static_cast<std::size_t>(static_cast<const char*>(found) - digits);
    if (value >= 16) {
      value -= 6;  // the upper-case letters A to F
    }
    acc = acc * base + value;
  }
  acc %= kTwo64;
  if (minus) {
    acc = (kTwo64 - acc) % kTwo64;
  }
  const __int128 signed_value = acc >= kTwo63
                                    ? static_cast<__int128>(acc) - static_cast<__int128>(kTwo64)
                                    : static_cast<__int128>(acc);
  return static_cast<std::int64_t>(signed_value);
}

}  // namespace model
