// The three texts through which the factor command reaches its caller.
#pragma once

#include <string>
#include <utility>

namespace factor {

// Each text is read and written as a whole, in code page 1251.  The window
// binds them to its two edit boxes and its message line; the batch tool and
// the tests use plain strings.
class TextFields {
 public:
  TextFields() = default;
  TextFields(const TextFields&) = delete;
  TextFields& operator=(const TextFields&) = delete;
  TextFields(TextFields&&) = delete;
  TextFields& operator=(TextFields&&) = delete;
  virtual ~TextFields() = default;

  [[nodiscard]] virtual std::string input_text() const = 0;
  virtual void set_input_text(const std::string& text) = 0;
  [[nodiscard]] virtual std::string output_text() const = 0;
  virtual void set_output_text(const std::string& text) = 0;
  [[nodiscard]] virtual std::string message_text() const = 0;
  virtual void set_message_text(const std::string& text) = 0;
};

// Three strings, for callers without a window.
class PlainTextFields final : public TextFields {
 public:
  PlainTextFields(std::string input, std::string output, std::string message)
      : input_(std::move(input)), output_(std::move(output)), message_(std::move(message)) {}

  [[nodiscard]] std::string input_text() const override { return input_; }
  void set_input_text(const std::string& text) override { input_ = text; }
  [[nodiscard]] std::string output_text() const override { return output_; }
  void set_output_text(const std::string& text) override { output_ = text; }
  [[nodiscard]] std::string message_text() const override { return message_; }
  void set_message_text(const std::string& text) override { message_ = text; }

  // The output text, moved out rather than copied; the field is left empty.
  std::string take_output_text() { return std::move(output_); }

 private:
  std::string input_;
  std::string output_;
  std::string message_;
};

}  // namespace factor
