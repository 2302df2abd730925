// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The three texts through which the factor command reaches its caller.
#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace factor {

// What the factor command needs of its three texts, each in code page 1251:
// the input and the output text are read, each as something that converts
// to a std::string_view (a copy, or a view of the text where it lies), and
// all three are written from a std::string_view.  The command uses what a
// reader gave only until its next write of any of the three.  The window
// binds them to its two edit boxes and its message line; the batch tool
// and the tests hold them as texts of their own.
template <class Fields>
concept TextFields = requires(Fields& fields, const Fields& read, std::string_view text) {
  { read.input_text() } -> std::convertible_to<std::string_view>;
  { read.output_text() } -> std::convertible_to<std::string_view>;
  fields.set_input_text(text);
  fields.set_output_text(text);
  fields.set_message_text(text);
};

// Fields that let the command join each factor onto the output text where
// it lies, instead of forming the joined text elsewhere and having it
// copied in.  output_room_after(read, more), given the output text just
// read, makes room for `more` bytes right after a copy of it (the text
// itself, where it lies already) and gives where they go; the command
// writes the new bytes there and then the output text as usual, from a
// view of the copy and the bytes that count.  Nothing may read or write the
// output text between the read and the room.
template <class Fields>
concept JoinsOnOutputText = TextFields<Fields> &&
    requires(Fields& fields, std::string_view read, std::size_t more) {
  { fields.output_room_after(read, more) } -> std::same_as<char*>;
};

// Three strings, for callers without a window.
class PlainTextFields {
 public:
  PlainTextFields(std::string input, std::string output, std::string message)
      : input_(std::move(input)), output_(std::move(output)), message_(std::move(message)) {}

  [[nodiscard]] const std::string& input_text() const { return input_; }
  void set_input_text(std::string_view text) { input_ = text; }
  [[nodiscard]] const std::string& output_text() const { return output_; }
  void set_output_text(std::string_view text) { output_ = text; }
  [[nodiscard]] const std::string& message_text() const { return message_; }
  void set_message_text(std::string_view text) { message_ = text; }

 private:
  std::string input_;
  std::string output_;
  std::string message_;
};

}  // namespace factor
