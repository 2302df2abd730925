// The window's three text fields as the factor command reads and writes them.
#pragma once

#include "factor/text_fields.h"

class AutoSizeLabel;
class EditBox;

namespace ui {

// Input text = the input box's text, output text = the output box's text,
// message text = the message line's caption; each read gives what the
// control holds at that moment.  A write of a text equal to the current one
// does nothing; any other write goes into the control at once, and an edit
// box then shows its new text from the start.
class WindowTextFields final : public factor::TextFields {
 public:
  WindowTextFields(EditBox& input, EditBox& output, AutoSizeLabel& message)
      : input_(input), output_(output), message_(message) {}

  [[nodiscard]] std::string input_text() const override;
  void set_input_text(const std::string& text) override;
  [[nodiscard]] std::string output_text() const override;
  void set_output_text(const std::string& text) override;
  [[nodiscard]] std::string message_text() const override;
  void set_message_text(const std::string& text) override;

 private:
  EditBox& input_;
  EditBox& output_;
  AutoSizeLabel& message_;
};

}  // namespace ui
