// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The factor command's three texts as the batch tool holds them: texts
// kept in place, read as views, so that a line costs no allocation.
#pragma once

#include <cstddef>
#include <string_view>

#include "cli/in_place_text.h"
#include "factor/text_fields.h"

namespace cli {

// A view given by a reader stays valid until the next write of the same
// text.
class BatchTextFields {
 public:
  [[nodiscard]] std::string_view input_text() const { return input_.view(); }
  void set_input_text(std::string_view text) { input_.assign(text); }
  [[nodiscard]] std::string_view output_text() const { return output_.view(); }
  void set_output_text(std::string_view text) { output_.assign(text); }
  [[nodiscard]] std::string_view message_text() const { return message_.view(); }
  void set_message_text(std::string_view text) { message_.assign(text); }

  // Nothing sees the output text between the command's reading it and its
  // writing the joined text, so the joining takes place in the field
  // itself: only "," and the digits are written, and the write finds the
  // text already there.
  char* output_room_after(std::string_view read, std::size_t more) {
    return output_.room_after(read, more);
  }

 private:
  InPlaceText input_;
  InPlaceText output_;
  InPlaceText message_;
};

static_assert(factor::JoinsOnOutputText<BatchTextFields>);

}  // namespace cli
