// The factor command: the whole of what a click of the button does.
#pragma once

#include "text_fields.h"

namespace factor {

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

}  // namespace factor
