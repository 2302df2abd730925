// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "cli/answer.h"

#include <algorithm>

#include "cli/code_page.h"
#include "factor/factor_command.h"

namespace cli {

namespace {

// ASCII is the same in UTF-8 and code page 1251, and most lines are digits
// only: they go in as they stand, without a converted copy.  This is the
// one look at a line for it.
bool is_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80U; });
}

}  // namespace

bool Answerer::answer(std::string_view utf8_text, std::string& lines) {
  if (is_ascii(utf8_text)) {
    fields_.set_input_text(utf8_text);
  } else {
    converted_.clear();
    append_cp1251(utf8_text, converted_);
    fields_.set_input_text(converted_);
  }
  fields_.set_output_text("1");
  fields_.set_message_text({});
  factor::run_factor_command(fields_);
  const std::string_view message = fields_.message_text();
  const bool is_message = !message.empty();
  if (is_message) {
    append_utf8(message, lines);
  } else {
    lines.append(fields_.output_text());  // digits and commas: ASCII already
  }
  lines.push_back('\n');
  return is_message;
}

Answer answer_for(std::string_view utf8_text) {
  Answerer answerer;
  Answer a;
  a.is_message = answerer.answer(utf8_text, a.line);
  a.line.pop_back();  // the line break
  return a;
}

}  // namespace cli
