// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The batch tool's UTF-8 decoding: well-formed sequences give their code
// points, each maximal subpart of an ill-formed one gives one U+FFFD.
#include <gtest/gtest.h>

#include <string>

#include "cli/utf8_decode.h"

namespace {

using cli::decode_utf8;
constexpr char32_t R = cli::kReplacementCharacter;

struct DecodeCase {
  std::string bytes;
  std::u32string code_points;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.bytes); }

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, GivesTheCodePoints) {
  EXPECT_EQ(decode_utf8(GetParam().bytes), GetParam().code_points);
}

// The ends of each range of well-formed sequences.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, Utf8Decode,
    ::testing::Values(DecodeCase{"", U""}, DecodeCase{std::string(1, '\0'), std::u32string(1, 0)},
                      DecodeCase{"\x7F", U"\x7F"}, DecodeCase{"\xC2\x80", U"\x80"},
                      DecodeCase{"\xDF\xBF", U"\x7FF"}, DecodeCase{"\xE0\xA0\x80", U"\x800"},
                      DecodeCase{"\xED\x9F\xBF", U"\xD7FF"}, DecodeCase{"\xEE\x80\x80", U"\xE000"},
                      DecodeCase{"\xEF\xBF\xBF", U"\xFFFF"},
                      DecodeCase{"\xF0\x90\x80\x80", U"\x10000"},
                      DecodeCase{"\xF4\x8F\xBF\xBF", U"\x10FFFF"},
                      DecodeCase{"12\xD0\xB4\xE2\x82\xAC", U"12\x434\x20AC"}));

INSTANTIATE_TEST_SUITE_P(
    IllFormed, Utf8Decode,
    ::testing::Values(
        // the standard's own example of maximal subparts
        DecodeCase{"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
                   {U'a', R, R, R, U'b', R, U'c', R, R, U'd'}},
        // bytes that start no sequence
        DecodeCase{"\xC0\x80", {R, R}}, DecodeCase{"\xC1\xBF", {R, R}},
        DecodeCase{"\xF5\x80\x80\x80", {R, R, R, R}}, DecodeCase{"\xFF", {R}},
        DecodeCase{"\x80", {R}},
        // a second byte outside the lead byte's narrower range
        DecodeCase{"\xE0\x80\x80", {R, R, R}}, DecodeCase{"\xE0\x9F\xBF", {R, R, R}},
        DecodeCase{"\xED\xA0\x80", {R, R, R}}, DecodeCase{"\xED\xBF\xBF", {R, R, R}},
        DecodeCase{"\xF0\x80\x80\x80", {R, R, R, R}}, DecodeCase{"\xF0\x8F\xBF\xBF", {R, R, R, R}},
        DecodeCase{"\xF4\x90\x80\x80", {R, R, R, R}},
        // cut off, at the end or by another byte: the start is one subpart
        DecodeCase{"\xC2", {R}}, DecodeCase{"\xE1\x80", {R}}, DecodeCase{"\xF1\x80\x80", {R}},
        DecodeCase{"\xE0\xA0"
                   "1",
                   {R, U'1'}},
        DecodeCase{"\xF0\x90\x80\xC2\x80", {R, U'\x80'}}, DecodeCase{"\xE1\x80\xE1\x80", {R, R}},
        DecodeCase{"\xD0\xB4\xD0", {U'\x434', R}}));

// Every code point, encoded as the standard encodes it, comes back.
TEST(Utf8Decode, EveryScalarValueComesBack) {
  std::string bytes;
  std::u32string expected;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) {
      continue;
    }
    expected.push_back(c);
    if (c < 0x80) {
      bytes += static_cast<char>(c);
    } else if (c < 0x800) {
      bytes += static_cast<char>(0xC0 | (c >> 6));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      bytes += static_cast<char>(0xE0 | (c >> 12));
      bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | (c >> 18));
      bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  EXPECT_EQ(decode_utf8(bytes), expected);
}

}  // namespace
