#include "number_text.h"

#include <array>

namespace factor {

namespace {

// The largest accumulator at which one more digit is still taken.
constexpr std::uint64_t kDecimalBound = 922337203685477580U;   // INT64_MAX / 10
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

DecimalText::DecimalText(std::int64_t value) noexcept : size_(0) {
  // Work on the magnitude as unsigned so that INT64_MIN needs no special case.
  std::uint64_t magnitude = static_cast<std::uint64_t>(value);
  if (value < 0) {
    magnitude = 0U - magnitude;
    chars_[size_++] = '-';
  }
  size_ += write_decimal(chars_.data() + size_, magnitude);
}

std::string int64_to_text(std::int64_t value) { return std::string(DecimalText(value).view()); }

std::size_t text_length(std::string_view text) noexcept { return text.size(); }

std::string join_texts(std::initializer_list<std::string_view> parts) {
  std::size_t total = 0;
  for (const std::string_view part : parts) {
    total += part.size();
  }
  std::string joined;
  joined.reserve(total);
  for (const std::string_view part : parts) {
    joined.append(part);
  }
  return joined;
}

}  // namespace factor
