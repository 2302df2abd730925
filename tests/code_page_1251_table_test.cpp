// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Code page 1251 and Unicode: one character to a byte, in both directions.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "factor/code_page_1251.h"

namespace {

using factor::cp1251_byte;
using factor::cp1251_character;

struct Entry {
  unsigned byte;
  char32_t character;
};

void PrintTo(const Entry& e, std::ostream* os) { *os << std::hex << "0x" << e.byte; }

class CodePage1251Entry : public ::testing::TestWithParam<Entry> {};

TEST_P(CodePage1251Entry, GoesBothWays) {
  EXPECT_EQ(cp1251_character(static_cast<unsigned char>(GetParam().byte)), GetParam().character);
  EXPECT_EQ(cp1251_byte(GetParam().character), GetParam().byte);
}

// The ends of each run of the table, and the letters that lie apart.
INSTANTIATE_TEST_SUITE_P(Entries, CodePage1251Entry,
                         ::testing::Values(Entry{0x00, U'\0'}, Entry{0x3F, U'?'}, Entry{0x7F, 0x7F},
                                           Entry{0x80, U'Ђ'}, Entry{0x88, U'€'}, Entry{0x97, U'—'},
                                           Entry{0x98, 0x98}, Entry{0x99, U'™'}, Entry{0xA0, 0xA0},
                                           Entry{0xA8, U'Ё'}, Entry{0xB8, U'ё'}, Entry{0xB9, U'№'},
                                           Entry{0xBF, U'ї'}, Entry{0xC0, U'А'}, Entry{0xDF, U'Я'},
                                           Entry{0xE0, U'а'}, Entry{0xFF, U'я'}));

// Every byte is a character of its own, which comes back as that byte.
TEST(CodePage1251, EveryByteComesBack) {
  for (unsigned b = 0; b < 256; ++b) {
    ASSERT_EQ(cp1251_byte(cp1251_character(static_cast<unsigned char>(b))), b) << b;
  }
}

// Every other character, up to past the last code point, is one "?": the
// tag characters, the byte-order mark, the surrogates and the characters
// beyond the Basic Multilingual Plane among them.
TEST(CodePage1251, EveryOtherCharacterIsOneQuestionMark) {
  std::array<bool, 0x10000> in_code_page{};
  for (unsigned b = 0; b < 256; ++b) {
    in_code_page[cp1251_character(static_cast<unsigned char>(b))] = true;
  }
  for (char32_t c = 0; c <= 0x10FFFF + 0x1000; ++c) {
    if (c >= in_code_page.size() || !in_code_page[c]) {
      ASSERT_EQ(cp1251_byte(c), '?') << std::hex << static_cast<std::uint32_t>(c);
    }
  }
  EXPECT_EQ(cp1251_byte(0xFFFFFFFF), '?');
}

}  // namespace
