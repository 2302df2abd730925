// Conversions between the program's texts and 64-bit integers.
//
// A text is a std::string of single-byte characters in code page 1251; its
// length is its byte count.  Only the ASCII codes for blank, the two signs,
// the hexadecimal prefixes and the digits have a meaning to the conversion;
// every other byte, the Cyrillic letters included, is an ordinary character.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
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

// Decimal notation: "-" for a negative number, no leading zeros, no fill.
std::string int64_to_text(std::int64_t value);

// The room that write_decimal needs at `out`.
inline constexpr std::size_t kDecimalRoom = 20;

// Writes the decimal digits of `value` at `out`, without leading zeros, and
// gives their number.  The digits are formed in a register and stored
// eight at a time, so the rest of the kDecimalRoom bytes at `out` may be
// written too.  Inline: the factor command writes every factor this way.
inline std::size_t write_decimal(char* out, std::uint64_t value) noexcept;

// Decimal notation in a buffer of its own, for a caller that needs the
// digits only until it has copied them: no allocation.
class DecimalText {
 public:
  explicit DecimalText(std::int64_t value) noexcept;
  [[nodiscard]] std::string_view view() const noexcept { return {chars_.data(), size_}; }

 private:
  std::array<char, 1 + kDecimalRoom> chars_;  // a sign and the digits
  std::size_t size_;
};

namespace number_text_detail {

inline constexpr std::uint64_t kEightDigits = 100000000U;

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
inline void store_bytes(char* out, std::uint64_t bytes) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &bytes, sizeof bytes);
  } else {
    for (unsigned i = 0; i < 8; ++i) {
      out[i] = static_cast<char>((bytes >> (8U * i)) & 0xFFU);
    }
  }
}

inline constexpr std::uint64_t kZeros = 0x3030303030303030U;  // "00000000"

// The digits of v < 10^8 without its leading zeros (0 is "0"); gives their
// number.
inline std::size_t write_leading(char* out, std::uint64_t v) noexcept {
  const std::uint64_t values = eight_digit_values(v);
  // The leading zeros are the low bytes that are 0, the last digit never
  // counted among them: the bit set in its byte stops the count there.
  const std::uint64_t last_digit_bit = std::uint64_t{1} << 56U;
  const auto zeros = static_cast<unsigned>(std::countr_zero(values | last_digit_bit)) / 8U;
  store_bytes(out, (values + kZeros) >> (8U * zeros));
  return 8U - zeros;
}

}  // namespace number_text_detail

inline std::size_t write_decimal(char* out, std::uint64_t value) noexcept {
  using namespace number_text_detail;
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

// The number of bytes of a text.
std::size_t text_length(std::string_view text) noexcept;

// The bytes of each part, one after the other.
std::string join_texts(std::initializer_list<std::string_view> parts);

}  // namespace factor
