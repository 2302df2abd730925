// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Every code point through the batch tool's answer to a line, as the
// pipeline calls it: each character of the text is one character of the
// code page, and each maximal ill-formed subpart of malformed UTF-8 is one
// too.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cli/answer.h"

namespace {

const std::string kLong = "длинное число";
const std::string kWrong = "неправильное число";

// UTF-8's scheme of bytes for any value below 2^21, the surrogates and the
// values past U+10FFFF too, which UTF-8 leaves ill-formed.
std::string encode(char32_t c) {
  const auto v = static_cast<std::uint32_t>(c);
  std::string bytes;
  if (v < 0x800U) {
    bytes = {static_cast<char>(0xC0U | (v >> 6U)), static_cast<char>(0x80U | (v & 0x3FU))};
  } else if (v < 0x10000U) {
    bytes = {static_cast<char>(0xE0U | (v >> 12U)), static_cast<char>(0x80U | ((v >> 6U) & 0x3FU)),
             static_cast<char>(0x80U | (v & 0x3FU))};
  } else {
    bytes = {static_cast<char>(0xF0U | (v >> 18U)), static_cast<char>(0x80U | ((v >> 12U) & 0x3FU)),
             static_cast<char>(0x80U | ((v >> 6U) & 0x3FU)),
             static_cast<char>(0x80U | (v & 0x3FU))};
  }
  return bytes;
}

// A code point is one character.  A surrogate's bytes, and those of a value
// past U+10FFFF, are each a maximal ill-formed subpart of their own (the
// lead byte allows no such second byte, or is none), so each is one.
std::size_t characters_of(char32_t c, const std::string& bytes) {
  const bool scalar_value = c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
  return scalar_value ? 1 : bytes.size();
}

// "5", the character and blanks, 19 characters in all, is the number 5;
// one blank more makes it too long; the character before the digit leaves
// no number.  A character that vanished, or counted twice, fails one.
TEST(CliCodePoints, EachIsOneCharacter) {
  cli::Answerer answerer;
  std::string lines;
  auto answer = [&](const std::string& text) {
    lines.clear();
    answerer.answer(text, lines);
    lines.pop_back();
    return lines;
  };
  std::size_t wrong = 0;
  for (char32_t c = 0x80; c < 0x200000; ++c) {
    const std::string bytes = encode(c);
    const std::size_t count = characters_of(c, bytes);
    const std::string fits = "5" + bytes + std::string(18 - count, ' ');
    const bool right =
        answer(fits) == "1,5" && answer(fits + " ") == kLong && answer(bytes + "5") == kWrong;
    if (!right && ++wrong <= 10) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<std::uint32_t>(c) << " is not " << count
                    << " character(s)";
    }
  }
  EXPECT_EQ(wrong, 0U);
}

}  // namespace
