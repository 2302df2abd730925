// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The factor command: the whole of what a click of the button does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "factor/messages.h"
#include "factor/mnogitel.h"
#include "factor/number_text.h"
#include "factor/text_fields.h"

namespace factor {

namespace detail {

// The most that one factor adds to the output text: "," and 19 digits,
// with the room that write_decimal may use.
inline constexpr std::size_t kFactorRoom = 1 + kDecimalRoom;

// Writes "," and the decimal digits of the divisor d >= 2 at `out`, in at
// most kFactorRoom bytes, and gives how many count.
std::size_t write_factor(char* out, std::int64_t d) noexcept;

// For fields that do not join onto their own output text: `space` becomes
// `first` and room for `more` bytes; gives where they go.
char* room_after(std::string& space, std::string_view first, std::size_t more);

// Step 6 of the command: for each prime factor of n, smallest first, the
// output text is read back and written again with "," and the factor's
// digits appended; room(read) gives where they go after the text read.
template <TextFields Fields, class Room>
void append_factors(Fields& fields, std::int64_t n, Room room) {
  while (n > 1) {
    std::int64_t d = 0;
    std::int64_t q = 0;
    mnogitel(n, d, q);
    std::string_view joined;
    {
      const auto& output = fields.output_text();
      const std::string_view read = output;
      char* const out = room(read);
      // The digits go straight where they belong, with the comma before.
      joined = {out - read.size(), read.size() + write_factor(out, d)};
    }
    fields.set_output_text(joined);
    n = q;
  }
}

}  // namespace detail

// One run over the three texts, writing them in this order:
//   1. the message text is cleared;
//   2. an input text longer than 19 characters: message "длинное число",
//      input text "1", end;
//   3. the input text is converted to a number (text_to_int64);
//   4. a number not above 0: message "неправильное число", input text "1", end;
//   5. the output text becomes "1";
//   6. for each prime factor, smallest first, the output text is read back
//      and written again with "," and the factor's digits appended.
// The output text is untouched by a run that ends with a message.  Every
// kind of fields gets the same reads and writes in the same order; fields
// that join onto their own output text save only the copying.
template <TextFields Fields>
void run_factor_command(Fields& fields) {
  using detail::kFactorRoom;
  using detail::room_after;
  fields.set_message_text(std::string_view{});

  const auto& input = fields.input_text();
  const std::string_view input_view = input;
  if (text_length(input_view) > kMaxInputLength) {
    fields.set_message_text(kLongNumberMessage);
    fields.set_input_text("1");
    return;
  }

  std::int64_t n = text_to_int64(input_view);
  if (n <= 0) {
    fields.set_message_text(kWrongNumberMessage);
    fields.set_input_text("1");
    return;
  }

  fields.set_output_text("1");
  // Fields that join onto their own output text need no space of the
  // command's own: so no text object lives in this function for them,
  // which keeps it free of a stack guard under -fstack-protector-strong
  // and small enough to go inline into the batch tool's line loop.
  if constexpr (JoinsOnOutputText<Fields>) {
    detail::append_factors(fields, n, [&fields](std::string_view read) {
      return fields.output_room_after(read, kFactorRoom);
    });
  } else {
    std::string space;  // where the next output text is joined
    detail::append_factors(fields, n, [&space](std::string_view read) {
      return room_after(space, read, kFactorRoom);
    });
  }
}

}  // namespace factor
