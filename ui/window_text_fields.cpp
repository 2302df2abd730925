// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "ui/window_text_fields.h"

#include "ui/auto_size_label.h"
#include "ui/code_page_1251.h"
#include "ui/edit_box.h"

namespace ui {

namespace {

void writeText(EditBox& box, std::string_view text) {
  const QString converted = fromCp1251(text);
  // QLineEdit::setText would move the caret and repaint even for the same
  // text; an equal write must leave the box as it is.
  if (converted == box.text()) return;
  box.setText(converted);
  // setText leaves the caret after the last character, and a text longer
  // than the box would show its end; a box whose text is set shows it from
  // its start, caret before the first character.
  box.setCursorPosition(0);
}

}  // namespace

std::string WindowTextFields::input_text() const { return toCp1251(input_.text()); }

void WindowTextFields::set_input_text(std::string_view text) { writeText(input_, text); }

std::string WindowTextFields::output_text() const { return toCp1251(output_.text()); }

void WindowTextFields::set_output_text(std::string_view text) { writeText(output_, text); }

std::string WindowTextFields::message_text() const { return toCp1251(message_.text()); }

void WindowTextFields::set_message_text(std::string_view text) {
  message_.setText(fromCp1251(text));  // the label ignores an equal caption
}

}  // namespace ui
