// The factor command: the whole of what a click of the button does.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "in_place_text.h"
#include "messages.h"
#include "mnogitel.h"
#include "number_text.h"
#include "text_fields.h"

namespace factor {

// Where the command joins each next output text: in the fields' own output
// text where they offer it (output_joining_space), else in a text of the
// run's own.
template <class Fields>
InPlaceText& joining_space(Fields& fields, InPlaceText& own) {
  if constexpr (requires { { fields.output_joining_space() } -> std::same_as<InPlaceText&>; }) {
    return fields.output_joining_space();
  } else {
    return own;
  }
}

// One run over the three texts, writing them in this order:
//   1. the message text is cleared;
//   2. an input text longer than 19 characters: message "длинное число",
//      input text "1", end;
//   3. the input text is converted to a number (text_to_int64);
//   4. a number not above 0: message "неправильное число", input text "1", end;
//   5. the output text becomes "1";
//   6. for each prime factor, smallest first, the output text is read back
//      and written again with "," and the factor's digits appended.
// The output text is untouched by a run that ends with a message.
void run_factor_command(TextFields& fields);

// The same run over any three fields with the readers and writers of
// TextFields, where each writer takes a std::string_view and each reader
// gives something that converts to one.  The batch tool runs it on fields
// of its own that hand out views instead of copies; every caller gets the
// same reads and writes in the same order.
template <class Fields>
void run_factor_command_on(Fields& fields) {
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
  InPlaceText own;
  InPlaceText& joined = joining_space(fields, own);
  while (n > 1) {
    std::int64_t d = 0;
    std::int64_t q = 0;
    mnogitel(n, d, q);
    {
      const auto& output = fields.output_text();
      // The digits go straight where they belong, with the comma before.
      joined.join_written(output, 1 + kDecimalRoom, [d](char* out) {
        *out = ',';
        return 1 + write_decimal(out + 1, static_cast<std::uint64_t>(d));  // d >= 2
      });
    }
    fields.set_output_text(joined.view());
    n = q;
  }
}

}  // namespace factor
