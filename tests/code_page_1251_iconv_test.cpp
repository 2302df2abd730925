// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The table of code page 1251 against another source of it: the C
// library's iconv, entry by entry and character by character.
#include <iconv.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "factor/code_page_1251.h"

namespace {

// One conversion direction of iconv, one unit at a time.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {  // NOLINT: iconv's error value
      throw std::runtime_error(std::string("iconv has no conversion from ") + from + " to " + to);
    }
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  Iconv(Iconv&&) = delete;
  Iconv& operator=(Iconv&&) = delete;
  ~Iconv() { iconv_close(handle_); }

  // What iconv makes of `unit`, or nothing when it refuses it.
  std::optional<std::string> convert(std::string unit) const {
    char out[16];
    char* in_ptr = unit.data();
    std::size_t in_left = unit.size();
    char* out_ptr = out;
    std::size_t out_left = sizeof out;
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(handle_, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    return std::string(out, sizeof out - out_left);
  }

 private:
  iconv_t handle_;
};

std::string utf32(char32_t c) {
  std::string bytes;
  for (unsigned i = 0; i < 4; ++i) {
    bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(c) >> (8U * i)) & 0xFFU));
  }
  return bytes;
}

constexpr unsigned char kUndefinedByte = 0x98;

// Each byte's character as iconv reads it.  The one exception: iconv
// refuses 0x98, which the code page leaves undefined and which the program
// reads as U+0098, as the window always has.
TEST(CodePage1251AgainstIconv, EveryByte) {
  const Iconv decode("UTF-32LE", "CP1251");
  for (unsigned b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const std::optional<std::string> got = decode.convert(std::string(1, static_cast<char>(byte)));
    if (byte == kUndefinedByte) {
      EXPECT_FALSE(got.has_value());
      EXPECT_EQ(factor::cp1251_character(byte), char32_t{0x98});
      continue;
    }
    ASSERT_TRUE(got.has_value()) << b;
    EXPECT_EQ(*got, utf32(factor::cp1251_character(byte))) << b;
  }
}

// Each character's byte as iconv writes it, "?" where iconv refuses it.
// The exceptions: U+0098, which iconv refuses and the program writes as
// 0x98, and the tag characters U+E0000 to U+E007F, which iconv drops
// without a word and the program writes as one "?" each.
TEST(CodePage1251AgainstIconv, EveryCharacter) {
  const Iconv encode("CP1251", "UTF-32LE");
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    const std::optional<std::string> got = encode.convert(utf32(c));
    const unsigned char ours = factor::cp1251_byte(c);
    if (c == 0x98) {
      EXPECT_FALSE(got.has_value());
      EXPECT_EQ(ours, kUndefinedByte);
    } else if (c >= 0xE0000 && c <= 0xE007F) {
      EXPECT_EQ(got, std::string());
      EXPECT_EQ(ours, '?');
    } else if (!got.has_value()) {
      ASSERT_EQ(ours, '?') << std::hex << static_cast<std::uint32_t>(c);
    } else {
      ASSERT_EQ(*got, std::string(1, static_cast<char>(ours)))
          << std::hex << static_cast<std::uint32_t>(c);
    }
  }
}

}  // namespace
