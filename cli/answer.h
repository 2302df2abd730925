// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// One text through the factor command, as the batch tool prints it.
#pragma once

#include <string>
#include <string_view>

#include "cli/batch_text_fields.h"

namespace cli {

struct Answer {
  std::string line;  // UTF-8, without the line break
  bool is_message = false;
};

// Runs the factor command on fresh fields (input `text` converted to code
// page 1251, output "1", message empty) and gives the output text, or the
// message text when the run ended with one.
Answer answer_for(std::string_view utf8_text);

// The same for many texts, one after another, with the fields' memory
// kept from one to the next.  Each run still starts from fresh texts.
class Answerer {
 public:
  // Appends the answer line and a "\n" to `lines`; gives whether the answer
  // was a message.
  bool answer(std::string_view utf8_text, std::string& lines);

 private:
  BatchTextFields fields_;
  std::string converted_;  // a line that is not ASCII, in code page 1251
};

}  // namespace cli
