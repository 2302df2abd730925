// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The window's three text fields as the factor command reads and writes them.
#pragma once

#include <string>
#include <string_view>

#include "factor/text_fields.h"

class AutoSizeLabel;
class EditBox;

namespace ui {

// Input text = the input box's text, output text = the output box's text,
// message text = the message line's caption, each in code page 1251; each
// read gives what the control holds at that moment.  A write of a text
// equal to the current one does nothing; any other write goes into the
// control at once, and an edit box then shows its new text from the start.
class WindowTextFields {
 public:
  WindowTextFields(EditBox& input, EditBox& output, AutoSizeLabel& message)
      : input_(input), output_(output), message_(message) {}

  [[nodiscard]] std::string input_text() const;
  void set_input_text(std::string_view text);
  [[nodiscard]] std::string output_text() const;
  void set_output_text(std::string_view text);
  [[nodiscard]] std::string message_text() const;
  void set_message_text(std::string_view text);

 private:
  EditBox& input_;
  EditBox& output_;
  AutoSizeLabel& message_;
};

static_assert(factor::TextFields<WindowTextFields>);

}  // namespace ui
