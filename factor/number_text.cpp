// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "factor/number_text.h"

#include <array>
#include <bit>
#include <cstring>

namespace factor {

namespace {

// The largest accumulator at which one more digit is still taken.
constexpr std::uint64_t kDecimalBound = 922337203685477580U;         // INT64_MAX / 10
constexpr std::uint64_t kHexBound = (std::uint64_t{1} << 60U) - 1U;  // 15 hex digits

// Value of `c` as a digit of `base`, or -1 when it is none.
int digit_value(char c, unsigned base) noexcept {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (base == 16) {
    if (c >= 'A' && c <= 'F') {
      return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
      return c - 'a' + 10;
    }
  }
  return -1;
}

bool is_x(char c) noexcept { return c == 'x' || c == 'X'; }

constexpr std::uint64_t kEightDigits = 100000000U;

// The eight decimal digits of v < 10^8, leading zeros included, one to a
// byte, the first in the lowest byte.  v splits into two halves of four
// digits in 32-bit lanes, each half into two pairs in 16-bit lanes, each
// pair into two digits in bytes.  x * 10486 >> 20 is x / 100 for x < 10^4
// and x * 103 >> 10 is x / 10 for x < 100; the products stay below 2^27
// and 2^14, within their lanes, and whatever a shift brings down from the
// next lane lies above the bits that the mask keeps.
constexpr std::uint64_t eight_digit_values(std::uint64_t v) noexcept {
  std::uint64_t x = (v / 10000U) | ((v % 10000U) << 32U);
  const std::uint64_t hundreds = ((x * 10486U) >> 20U) & 0x0000007F0000007FU;
  x = hundreds | ((x - hundreds * 100U) << 16U);
  const std::uint64_t tens = ((x * 103U) >> 10U) & 0x000F000F000F000FU;
  return tens | ((x - tens * 10U) << 8U);
}

// Stores the eight bytes of `bytes` at `out`, the lowest first.
void store_bytes(char* out, std::uint64_t bytes) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &bytes, sizeof bytes);
  } else {
    for (unsigned i = 0; i < 8; ++i) {
      out[i] = static_cast<char>((bytes >> (8U * i)) & 0xFFU);
    }
  }
}

constexpr std::uint64_t kZeros = 0x3030303030303030U;  // "00000000"

// The digits of v < 10^8 without its leading zeros (0 is "0"); gives their
// number.
std::size_t write_leading(char* out, std::uint64_t v) noexcept {
  const std::uint64_t values = eight_digit_values(v);
  // The leading zeros are the low bytes that are 0, the last digit never
  // counted among them: the bit set in its byte stops the count there.
  const std::uint64_t last_digit_bit = std::uint64_t{1} << 56U;
  const auto zeros = static_cast<unsigned>(std::countr_zero(values | last_digit_bit)) / 8U;
  store_bytes(out, (values + kZeros) >> (8U * zeros));
  return 8U - zeros;
}

}  // namespace

std::int64_t text_to_int64(std::string_view text) noexcept {
  std::size_t pos = 0;
  const std::size_t end = text.size();

  while (pos < end && text[pos] == ' ') {
    ++pos;
  }

  bool minus = false;
  if (pos < end && text[pos] == '-') {
    minus = true;
    ++pos;
  } else if (pos < end && text[pos] == '+') {
    ++pos;
  }

  unsigned base = 10;
  std::uint64_t bound = kDecimalBound;
  if (pos < end && (text[pos] == '$' || is_x(text[pos]))) {
    base = 16;
    bound = kHexBound;
    pos += 1;
  } else if (pos + 1 < end && text[pos] == '0' && is_x(text[pos + 1])) {
    base = 16;
    bound = kHexBound;
    pos += 2;
  }

  // The guard looks at the accumulator before a digit is taken, so the last
  // digit may carry it past the bound (up to 9223372036854775809 in base 10,
  // 2^64 - 1 in base 16); the next digit is then refused.  Both bounds lie
  // below 2^63, so "negative when read as signed" is already covered by
  // "greater than the bound".  Unsigned arithmetic makes the wrap-around
  // defined: 922337203685477580 * 10 + 9 and (2^60 - 1) * 16 + 15 both fit
  // in 64 bits, so nothing wraps while digits are taken; only the negation
  // below is taken modulo 2^64.
  std::uint64_t acc = 0;
  if (base == 10) {
    // The common case on its own: one subtraction tells a decimal digit.
    for (; pos < end; ++pos) {
      const unsigned digit = static_cast<unsigned char>(text[pos]) - unsigned{'0'};
      if (digit > 9U || acc > bound) {
        break;
      }
      acc = acc * 10U + digit;
    }
  } else {
    for (; pos < end; ++pos) {
      const int digit = digit_value(text[pos], base);
      if (digit < 0 || acc > bound) {
        break;
      }
      acc = acc * base + static_cast<unsigned>(digit);
    }
  }

  if (minus) {
    acc = 0U - acc;
  }
  // Conversion to a signed type is modulo 2^64 since C++20.
  return static_cast<std::int64_t>(acc);
}

std::size_t write_decimal(char* out, std::uint64_t value) noexcept {
  if (value < kEightDigits) {
    return write_leading(out, value);
  }
  // The last eight digits in full, after the leading ones: at most 4 + 8.
  const std::uint64_t last = value % kEightDigits;
  std::uint64_t rest = value / kEightDigits;
  std::size_t size = 0;
  if (rest < kEightDigits) {
    size = write_leading(out, rest);
  } else {
    size = write_leading(out, rest / kEightDigits);
    store_bytes(out + size, eight_digit_values(rest % kEightDigits) + kZeros);
    size += 8;
  }
  store_bytes(out + size, eight_digit_values(last) + kZeros);
  return size + 8;
}

std::size_t text_length(std::string_view text) noexcept { return text.size(); }

}  // namespace factor
