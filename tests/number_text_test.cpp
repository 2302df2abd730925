// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Text-to-number and number-to-text conversions and the text length.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "factor/number_text.h"
#include "tests/support/decimal_text.h"

namespace {

using factor::text_length;
using factor::text_to_int64;
using test_support::int64_to_text;

struct ConversionCase {
  std::string text;
  std::int64_t number;
};

void PrintTo(const ConversionCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

class TextToNumber : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(TextToNumber, GivesTheNumberOfTheDigitsTaken) {
  EXPECT_EQ(text_to_int64(GetParam().text), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, TextToNumber,
    ::testing::Values(
        // decimal, blanks, signs
        ConversionCase{"12", 12}, ConversionCase{"", 0}, ConversionCase{"   42", 42},
        ConversionCase{"\t12", 0}, ConversionCase{"   ", 0}, ConversionCase{"+17", 17},
        ConversionCase{"-17", -17}, ConversionCase{"  -5", -5}, ConversionCase{"- 5", 0},
        ConversionCase{"--5", 0}, ConversionCase{"+-5", 0}, ConversionCase{"+", 0},
        ConversionCase{"-", 0},
        ConversionCase{"\xA0"
                       "5",
                       0},
        // leading zeros and trailing text
        ConversionCase{"012", 12}, ConversionCase{"0000000000000000012", 12},
        ConversionCase{"-0", 0}, ConversionCase{"12abc", 12}, ConversionCase{"12 ", 12},
        ConversionCase{"4 2", 4}, ConversionCase{"12.5", 12}, ConversionCase{"1e5", 1},
        ConversionCase{"FF", 0},
        ConversionCase{std::string("12\0"
                                   "3",
                                   4),
                       12},
        // hexadecimal prefixes
        ConversionCase{"$1F", 31}, ConversionCase{"$1f", 31}, ConversionCase{"0x1F", 31},
        ConversionCase{"0X1f", 31}, ConversionCase{"x1F", 31}, ConversionCase{"X1F", 31},
        ConversionCase{"-$10", -16}, ConversionCase{"+0x10", 16}, ConversionCase{"$", 0},
        ConversionCase{"0x", 0}, ConversionCase{"x", 0}, ConversionCase{"0xG", 0},
        ConversionCase{"0x1g", 1}, ConversionCase{"00x5", 0}, ConversionCase{"12x5", 12},
        ConversionCase{"$-5", 0}, ConversionCase{"$$5", 0}, ConversionCase{"0", 0},
        // the Cyrillic letter "х" in code page 1251 is no prefix
        ConversionCase{"\xF5"
                       "1F",
                       0}));

INSTANTIATE_TEST_SUITE_P(
    DecimalRange, TextToNumber,
    ::testing::Values(ConversionCase{"922337203685477580", 922337203685477580},
                      ConversionCase{"9223372036854775807", kMax},
                      ConversionCase{"9223372036854775808", kMin},
                      ConversionCase{"9223372036854775809", kMin + 1},
                      ConversionCase{"9223372036854775810", 922337203685477581},
                      ConversionCase{"9999999999999999999", 999999999999999999},
                      ConversionCase{"12345678901234567890", 1234567890123456789},
                      ConversionCase{"-999999999999999999", -999999999999999999},
                      ConversionCase{"-9223372036854775808", kMin},
                      ConversionCase{"-9223372036854775809", kMax},
                      ConversionCase{"0009223372036854775809", kMin + 1},
                      ConversionCase{"92233720368547758090000", kMin + 1}));

INSTANTIATE_TEST_SUITE_P(
    HexadecimalRange, TextToNumber,
    ::testing::Values(
        ConversionCase{"$7FFFFFFFFFFFFFFF", kMax}, ConversionCase{"$8000000000000000", kMin},
        ConversionCase{"$FFFFFFFFFFFFFFFF", -1}, ConversionCase{"-$FFFFFFFFFFFFFFFF", 1},
        ConversionCase{"-$8000000000000000", kMin},
        ConversionCase{"$10000000000000000", 1152921504606846976},
        ConversionCase{"0x10000000000000000", 1152921504606846976},
        ConversionCase{"$123456789ABCDEF012", 1311768467463790320},
        ConversionCase{"$00000000000000001F", 31}, ConversionCase{"$0FFFFFFFFFFFFFFFF", -1},
        ConversionCase{"$0FFFFFFFFFFFFFFF", 1152921504606846975}));

struct TextCase {
  std::int64_t number;
  std::string text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.number; }

class NumberToText : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberToText, GivesPlainDecimal) {
  EXPECT_EQ(int64_to_text(GetParam().number), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, NumberToText,
                         ::testing::Values(TextCase{0, "0"}, TextCase{7, "7"}, TextCase{10, "10"},
                                           TextCase{333667, "333667"},
                                           TextCase{kMax, "9223372036854775807"},
                                           TextCase{-1, "-1"},
                                           TextCase{kMin, "-9223372036854775808"}));

TEST(NumberToText, ReadsBackThroughTheConversion) {
  // Every value that fits 18 digits reads back; sampled over all magnitudes.
  for (std::int64_t v = 1; v < 999999999999999999 / 7; v = v * 7 + 3) {
    EXPECT_EQ(text_to_int64(int64_to_text(v)), v);
    EXPECT_EQ(text_to_int64(int64_to_text(-v)), -v);
  }
}

TEST(NumberToText, MatchesTheStandardNotationForEveryDigitGroup) {
  // The digits are formed four at a time: every value of each group, in
  // the first eight digits, the next eight and the last three, and every
  // length from one digit to nineteen.
  for (std::int64_t k = 0; k < 10000; ++k) {
    constexpr std::int64_t kEight = 100000000;
    for (const std::int64_t v :
         {k, k * 10001, k * 10000 + (9999 - k), k * 10001 * kEight + (9999 - k),
          (k % 922) * kEight * kEight + k * 10001, -k * 10001}) {
      ASSERT_EQ(int64_to_text(v), std::to_string(v));
    }
  }
  std::int64_t power = 1;
  for (int digits = 1; digits <= 19; ++digits) {
    for (const std::int64_t v : {power - 1, power, power + 1, 2 * power - 1}) {
      ASSERT_EQ(int64_to_text(v), std::to_string(v));
    }
    power = digits < 19 ? power * 10 : power;
  }
}

TEST(TextLength, CountsBytes) {
  EXPECT_EQ(text_length(""), 0U);
  EXPECT_EQ(text_length("12abc"), 5U);
  EXPECT_EQ(text_length(std::string(19, ' ')), 19U);
  EXPECT_EQ(text_length("\xF7\xE8\xF1\xEB\xEE"), 5U);  // "число" in code page 1251
  EXPECT_EQ(text_length(std::string("\0\0", 2)), 2U);
}

}  // namespace
