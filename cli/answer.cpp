#include "answer.h"

#include <utility>

#include "code_page.h"
#include "factor/factor_command.h"
#include "factor/text_fields.h"

namespace cli {

namespace {

// The three texts of one run, as plain strings that the answer then takes
// over instead of copying.
class RunFields final : public factor::TextFields {
 public:
  explicit RunFields(std::string input) : input_(std::move(input)), output_("1") {}

  [[nodiscard]] std::string input_text() const override { return input_; }
  void set_input_text(const std::string& text) override { input_ = text; }
  [[nodiscard]] std::string output_text() const override { return output_; }
  void set_output_text(const std::string& text) override { output_ = text; }
  [[nodiscard]] std::string message_text() const override { return message_; }
  void set_message_text(const std::string& text) override { message_ = text; }

  std::string take_output() { return std::move(output_); }
  [[nodiscard]] const std::string& message() const { return message_; }

 private:
  std::string input_;
  std::string output_;
  std::string message_;
};

}  // namespace

Answer answer_for(std::string_view utf8_text) {
  RunFields fields(utf8_to_cp1251(utf8_text));
  factor::run_factor_command(fields);
  if (!fields.message().empty()) {
    return {cp1251_to_utf8(fields.message()), true};
  }
  return {fields.take_output(), false};
}

}  // namespace cli
