// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The factor command over three text fields.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "factor/factor_command.h"
#include "factor/messages.h"
#include "factor/text_fields.h"

namespace {

using factor::PlainTextFields;
using factor::run_factor_command;

const std::string kLong(factor::kLongNumberMessage);
const std::string kWrong(factor::kWrongNumberMessage);

std::string repeat(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += part;
  }
  return out;
}

struct WorkedRun {
  std::string input;
  std::string input_after;
  std::string output_after;
  std::string message_after;
};

void PrintTo(const WorkedRun& c, std::ostream* os) { *os << '"' << c.input << '"'; }

class FactorCommand : public ::testing::TestWithParam<WorkedRun> {};

// Each run starts with the output text holding 1,5 from an earlier run and
// an earlier message still showing.
TEST_P(FactorCommand, LeavesTheThreeTexts) {
  const WorkedRun& run = GetParam();
  PlainTextFields fields(run.input, "1,5", "old message");
  run_factor_command(fields);
  EXPECT_EQ(fields.input_text(), run.input_after);
  EXPECT_EQ(fields.output_text(), run.output_after);
  EXPECT_EQ(fields.message_text(), run.message_after);
}

WorkedRun valid(const std::string& input, const std::string& output) {
  return {input, input, output, ""};
}
WorkedRun refused(const std::string& input, const std::string& message) {
  return {input, "1", "1,5", message};
}

INSTANTIATE_TEST_SUITE_P(
    WorkedRuns, FactorCommand,
    ::testing::Values(valid("12", "1,2,2,3"), valid("1", "1"), valid("2", "1,2"), valid("7", "1,7"),
                      valid("360", "1,2,2,2,3,3,5"), refused("0", kWrong), refused("-5", kWrong),
                      refused("", kWrong), valid("12abc", "1,2,2,3"), valid("$1F", "1,31"),
                      refused("$FFFFFFFFFFFFFFFF", kWrong), valid("-$FFFFFFFFFFFFFFFF", "1"),
                      refused("9223372036854775808", kWrong),
                      valid("9999999999999999999", "1,3,3,3,3,7,11,13,19,37,52579,333667"),
                      refused("12345678901234567890", kLong),
                      valid("1000000000000000000", "1" + repeat(",2", 18) + repeat(",5", 18)),
                      valid("9223372036854775807", "1,7,7,73,127,337,92737,649657"),
                      valid("4611686018427387904", "1" + repeat(",2", 62)),
                      valid("1000000000000000003", "1,1000000000000000003")));

INSTANTIATE_TEST_SUITE_P(
    LengthLimit, FactorCommand,
    ::testing::Values(
        refused(std::string(18, ' ') + "12", kLong), refused("+9223372036854775807", kLong),
        refused("-9223372036854775808", kLong), valid(std::string(17, ' ') + "12", "1,2,2,3"),
        // 19 bytes of code page 1251 letters: long enough, no digit
        refused(std::string(19, '\xF7'), kWrong), refused(std::string(20, '\xF7'), kLong)));

TEST(FactorCommandOutput, HasAtMost125Characters) {
  PlainTextFields fields("4611686018427387904", "", "");
  run_factor_command(fields);
  EXPECT_EQ(fields.output_text().size(), 125U);
}

TEST(FactorCommandOutput, NextClickAfterAMessageGivesOne) {
  PlainTextFields fields("-5", "1,2,2,3", "");
  run_factor_command(fields);
  ASSERT_EQ(fields.message_text(), kWrong);
  run_factor_command(fields);
  EXPECT_EQ(fields.input_text(), "1");
  EXPECT_EQ(fields.output_text(), "1");
  EXPECT_EQ(fields.message_text(), "");
}

// Records every read and write of the three texts, in order; with
// JoinInPlace, the command joins each factor onto the recorded output text
// itself, as the batch tool's fields let it.
template <bool JoinInPlace>
class RecordingFields {
 public:
  explicit RecordingFields(std::string input) : input_(std::move(input)) {}

  [[nodiscard]] std::string input_text() const {
    log_.push_back("read input");
    return input_;
  }
  void set_input_text(std::string_view text) {
    log_.push_back("input=" + std::string(text));
    input_ = text;
  }
  [[nodiscard]] std::string_view output_text() const {
    log_.push_back("read output");
    return output_;
  }
  void set_output_text(std::string_view text) {
    log_.push_back("output=" + std::string(text));
    output_.assign(text.data(), text.size());  // may be its own start
  }
  void set_message_text(std::string_view text) {
    log_.push_back("message=" + (text == kLong    ? "<long>"
                                 : text == kWrong ? "<wrong>"
                                                  : std::string(text)));
  }

  char* output_room_after(std::string_view read, std::size_t more) requires JoinInPlace {
    // Bytes past the joined text that the command may scribble on show.
    EXPECT_EQ(read.data(), output_.data());
    output_.resize(read.size() + more, '#');
    return output_.data() + read.size();
  }

  [[nodiscard]] const std::vector<std::string>& log() const { return log_; }

 private:
  std::string input_;
  std::string output_ = "1,5";
  mutable std::vector<std::string> log_;
};

static_assert(factor::TextFields<RecordingFields<false>>);
static_assert(!factor::JoinsOnOutputText<RecordingFields<false>>);
static_assert(factor::JoinsOnOutputText<RecordingFields<true>>);

template <class Fields>
class FactorCommandOrder : public ::testing::Test {};
using Joinings = ::testing::Types<RecordingFields<false>, RecordingFields<true>>;
TYPED_TEST_SUITE(FactorCommandOrder, Joinings);

TYPED_TEST(FactorCommandOrder, WritesEachFactorTheMomentItIsFound) {
  TypeParam fields("360");
  run_factor_command(fields);
  const std::vector<std::string> expected = {
      "message=",           "read input",       "output=1",
      "read output",        "output=1,2",       "read output",
      "output=1,2,2",       "read output",      "output=1,2,2,2",
      "read output",        "output=1,2,2,2,3", "read output",
      "output=1,2,2,2,3,3", "read output",      "output=1,2,2,2,3,3,5"};
  EXPECT_EQ(fields.log(), expected);
}

TYPED_TEST(FactorCommandOrder, ClearsTheMessageBeforeRefusing) {
  TypeParam long_text("12345678901234567890");
  run_factor_command(long_text);
  EXPECT_EQ(long_text.log(),
            (std::vector<std::string>{"message=", "read input", "message=<long>", "input=1"}));

  TypeParam not_positive("0");
  run_factor_command(not_positive);
  EXPECT_EQ(not_positive.log(),
            (std::vector<std::string>{"message=", "read input", "message=<wrong>", "input=1"}));
}

TYPED_TEST(FactorCommandOrder, NumberOneWritesOnlyTheLeadingOne) {
  TypeParam fields("1");
  run_factor_command(fields);
  EXPECT_EQ(fields.log(), (std::vector<std::string>{"message=", "read input", "output=1"}));
}

// Every factor of the longest output, 1 and sixty-two times ,2, and the
// largest ones, joined in place.
TEST(FactorCommandJoinInPlace, GivesTheWholeOutput) {
  for (const auto& [input, output] : std::vector<std::pair<std::string, std::string>>{
           {"4611686018427387904", "1" + repeat(",2", 62)},
           {"9223372036854775807", "1,7,7,73,127,337,92737,649657"},
           {"1000000000000000003", "1,1000000000000000003"}}) {
    RecordingFields<true> fields(input);
    run_factor_command(fields);
    EXPECT_EQ(fields.log().back(), "output=" + output);
  }
}

}  // namespace
