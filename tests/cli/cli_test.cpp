// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The batch tool as a process: arguments, lines, encodings, exit statuses.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/answer.h"
#include "cli/code_page.h"
#include "factor/factor_command.h"
#include "tests/cli/run_process.h"

namespace {

using testing_cli::run_cli;

const std::string kLong = "длинное число";
const std::string kWrong = "неправильное число";

struct ArgumentCase {
  std::string text;
  std::string line;
};

void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class CliArgument : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(CliArgument, PrintsTheAnswerLine) {
  const auto result = run_cli({"--", GetParam().text});
  EXPECT_EQ(result.out, GetParam().line + "\n");
  EXPECT_EQ(result.status, GetParam().line == kLong || GetParam().line == kWrong ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedRuns, CliArgument,
    ::testing::Values(ArgumentCase{"12", "1,2,2,3"}, ArgumentCase{"1", "1"},
                      ArgumentCase{"0", kWrong}, ArgumentCase{"-5", kWrong},
                      ArgumentCase{"", kWrong}, ArgumentCase{"12abc", "1,2,2,3"},
                      ArgumentCase{"$1F", "1,31"}, ArgumentCase{"-$FFFFFFFFFFFFFFFF", "1"},
                      ArgumentCase{"9223372036854775808", kWrong},
                      ArgumentCase{"9999999999999999999", "1,3,3,3,3,7,11,13,19,37,52579,333667"},
                      ArgumentCase{"12345678901234567890", kLong},
                      ArgumentCase{"9223372036854775807", "1,7,7,73,127,337,92737,649657"},
                      ArgumentCase{"1000000000000000003", "1,1000000000000000003"}));

// Each character becomes one byte of code page 1251 before the command sees it.
INSTANTIATE_TEST_SUITE_P(
    Encoding, CliArgument,
    ::testing::Values(ArgumentCase{"х1F", kWrong},  // Cyrillic х is no prefix
                      ArgumentCase{"x1F", "1,31"},  // Latin x is
                      ArgumentCase{"12345678901234число", "1,2,7,73,12079920647"},  // 19 characters
                      ArgumentCase{"123456789012345число", kLong},                  // 20 characters
                      ArgumentCase{"12中", "1,2,2,3"},                 // no such letter: one "?"
                      ArgumentCase{"12345678901234567中中中", kLong},  // each "?" counts once
                      ArgumentCase{"12\xFF\xFE", "1,2,2,3"},           // malformed UTF-8
                      ArgumentCase{"\xD0", kWrong},                    // cut-off sequence
                      ArgumentCase{"\xF3\xA0\x80\x81"
                                   "5",
                                   kWrong},  // a tag character is one "?"
                      ArgumentCase{"\xF3\xA0\x80\x80"
                                   "x1F",
                                   kWrong},  // and no prefix is left
                      ArgumentCase{"1234567890123456789\xF3\xA0\x81\xBF",
                                   kLong}));  // 20 characters

// A malformed UTF-8 sequence counts as many characters as it has maximal
// ill-formed subparts, each one "?": 19 characters with the digits before
// it are factored, 20 are too long, whichever malformed form it has.
struct MalformedCase {
  std::string bytes;
  std::size_t characters;
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.bytes); }

class CliMalformedUtf8 : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(CliMalformedUtf8, CountsOneCharacterPerMaximalSubpart) {
  const std::string digits(19 - GetParam().characters, '1');
  const auto fits = run_cli({"--", digits + GetParam().bytes});
  EXPECT_EQ(fits.out, cli::answer_for(digits).line + "\n");
  const auto too_long = run_cli({"--", digits + "1" + GetParam().bytes});
  EXPECT_EQ(too_long.out, kLong + "\n");
}

INSTANTIATE_TEST_SUITE_P(Table, CliMalformedUtf8,
                         ::testing::Values(MalformedCase{"\xC0\x80", 2},  // overlong, no lead byte
                                           MalformedCase{"\xC1\xBF", 2},
                                           MalformedCase{"\xE0\x80\x80", 3},      // overlong
                                           MalformedCase{"\xF0\x80\x80\x80", 4},  // overlong
                                           MalformedCase{"\xED\xA0\x80", 3},      // surrogate
                                           MalformedCase{"\xF4\x90\x80\x80", 4},  // above U+10FFFF
                                           MalformedCase{"\xF5\x80\x80\x80", 4},  // no lead byte
                                           MalformedCase{"\xE1\x80", 1},  // cut off: one subpart
                                           MalformedCase{"\xF1\x80\x80", 1},
                                           MalformedCase{"\xE1\x80\xE1\x80", 2},
                                           MalformedCase{"\x80\xBF", 2},  // lone continuation bytes
                                           MalformedCase{"\xFF\xFE", 2},
                                           MalformedCase{"\xD0\xB4\xD0", 2}));  // "д", then cut off

TEST(CliLines, EachLineOfInputIsOneText) {
  const auto result = run_cli({}, "12\r\n\n  7\n-5\r\n360");
  EXPECT_EQ(result.out, "1,2,2,3\n" + kWrong + "\n1,7\n" + kWrong + "\n1,2,2,2,3,3,5\n");
  EXPECT_EQ(result.status, 1);
}

TEST(CliLines, OnlyTheCarriageReturnBeforeTheLineBreakIsDropped) {
  // "12\r" alone on the last line keeps its "\r": the scan stops there anyway,
  // but a lone "\r" inside a line is an ordinary character of the text.
  const auto result = run_cli({}, "1\r2\n\r\n12\r");
  EXPECT_EQ(result.out, "1\n" + kWrong + "\n1,2,2,3\n");
}

TEST(CliLines, ALoneDoubleDashStillReadsTheLines) {
  const auto result = run_cli({"--"}, "12\n");
  EXPECT_EQ(result.out, "1,2,2,3\n");
  EXPECT_EQ(result.status, 0);
}

TEST(CliLines, EmptyInputPrintsNothing) {
  const auto result = run_cli({}, "");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.status, 0);
}

TEST(CliLines, ANulByteIsAnOrdinaryCharacter) {
  const auto result = run_cli({}, std::string("12\0"
                                              "5\n\0"
                                              "12\n",
                                              8));
  EXPECT_EQ(result.out, "1,2,2,3\n" + kWrong + "\n");
}

TEST(CliLines, AVeryLongLineIsALongNumber) {
  const auto result = run_cli({}, std::string(1000000, '7') + "\n12\n");
  EXPECT_EQ(result.out, kLong + "\n1,2,2,3\n");
}

struct InputCase {
  std::string input;
  std::string out;
  int status;
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.input); }

class CliByteOrderMark : public ::testing::TestWithParam<InputCase> {};

TEST_P(CliByteOrderMark, IsDroppedOnlyAtTheStartOfStandardInput) {
  const auto result = run_cli({}, GetParam().input);
  EXPECT_EQ(result.out, GetParam().out);
  EXPECT_EQ(result.status, GetParam().status);
}

// A file saved by an editor that starts it with the UTF-8 mark EF BB BF.
INSTANTIATE_TEST_SUITE_P(
    Table, CliByteOrderMark,
    ::testing::Values(InputCase{"\xEF\xBB\xBF"
                                "12\n13\n",
                                "1,2,2,3\n1,13\n", 0},
                      InputCase{"\xEF\xBB\xBF"
                                "12\r\n13\r\n",
                                "1,2,2,3\n1,13\n", 0},
                      // the mark is no character of the first text: 19 digits still fit
                      InputCase{"\xEF\xBB\xBF"
                                "9999999999999999999\n",
                                "1,3,3,3,3,7,11,13,19,37,52579,333667\n", 0},
                      InputCase{"\xEF\xBB\xBF", "", 0},
                      InputCase{"\xEF\xBB\xBF\n", kWrong + "\n", 1},
                      // only one mark, and only at the very start
                      InputCase{"\xEF\xBB\xBF\xEF\xBB\xBF"
                                "12\n",
                                kWrong + "\n", 1},
                      InputCase{"12\n\xEF\xBB\xBF"
                                "13\n",
                                "1,2,2,3\n" + kWrong + "\n", 1},
                      InputCase{" \xEF\xBB\xBF"
                                "12\n",
                                kWrong + "\n", 1},
                      InputCase{"\xEF\xBB"
                                "12\n",
                                kWrong + "\n", 1}));

TEST(CliByteOrderMark, StaysInAnArgument) {
  const auto result =
      run_cli({"\xEF\xBB\xBF"
               "12"});
  EXPECT_EQ(result.out, kWrong + "\n");
  EXPECT_EQ(result.status, 1);
}

struct StatusCase {
  std::vector<std::string> args;
  int status;
};

// Without it GoogleTest prints the case's bytes, padding and all.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.args); }

class CliStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(CliStatus, TellsWhatHappened) {
  EXPECT_EQ(run_cli(GetParam().args).status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Table, CliStatus,
                         ::testing::Values(StatusCase{{"12", "7"}, 0}, StatusCase{{"12", "0"}, 1},
                                           StatusCase{{"--help"}, 0}, StatusCase{{"--version"}, 0},
                                           StatusCase{{"--frobnicate"}, 2},
                                           StatusCase{{"--", "--help"}, 1}, StatusCase{{"--5"}, 1},
                                           StatusCase{{"-5"}, 1}));

TEST(CliOptions, HelpAndVersionLookLikeOtherTools) {
  const auto help = run_cli({"--help"});
  EXPECT_EQ(help.out.rfind("Usage: factorizer-cli", 0), 0U) << help.out;
  // The version as project() sets it, then the copyright and the licence.
  const auto version = run_cli({"--version"});
  EXPECT_EQ(version.out.rfind("factorizer-cli " FACTORIZER_VERSION "\nCopyright (C) 2026 ", 0), 0U)
      << version.out;
  EXPECT_NE(version.out.find("\nLicense: MIT <https://opensource.org/licenses/MIT>.\n"),
            std::string::npos)
      << version.out;
  const auto bad = run_cli({"--frobnicate"});
  EXPECT_NE(bad.err.find("--help"), std::string::npos) << bad.err;
  EXPECT_EQ(bad.out, "");
}

// Random texts of the characters that matter to the conversion, and some
// that don't, agree line for line with the command run in this process.
TEST(CliLines, RandomTextsAgreeWithTheCommand) {
  const std::vector<std::string> alphabet = {" ", "-", "+", "$", "x", "X", "0", "0x", "1", "7",
                                             "9", "F", "f", "g", "х", "ч", ".", "\t", "中"};
  std::mt19937_64 random(20261222);
  std::string input;
  std::vector<std::string> texts;
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    const auto length = random() % 22;
    for (unsigned j = 0; j < length; ++j) {
      // digits weigh more, so that long numbers are common
      text +=
          random() % 2 == 0 ? std::to_string(random() % 10) : alphabet[random() % alphabet.size()];
    }
    texts.push_back(text);
    input += text + "\n";
  }
  const auto result = run_cli({}, input);
  std::istringstream lines(result.out);
  std::string line;
  for (const std::string& text : texts) {
    ASSERT_TRUE(std::getline(lines, line));
    factor::PlainTextFields fields(cli::utf8_to_cp1251(text), "1", "");
    factor::run_factor_command(fields);
    const std::string expected = fields.message_text().empty()
                                     ? fields.output_text()
                                     : cli::cp1251_to_utf8(fields.message_text());
    ASSERT_EQ(line, expected) << "text \"" << text << '"';
  }
  EXPECT_FALSE(std::getline(lines, line));
}

}  // namespace
