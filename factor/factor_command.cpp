#include "factor_command.h"

#include <cstdint>
#include <string>

#include "messages.h"
#include "mnogitel.h"
#include "number_text.h"

namespace factor {

namespace {

void refuse(TextFields& fields, std::string_view message) {
  fields.set_message_text(std::string(message));
  fields.set_input_text("1");
}

}  // namespace

void run_factor_command(TextFields& fields) {
  fields.set_message_text({});

  const std::string input = fields.input_text();
  if (text_length(input) > kMaxInputLength) {
    refuse(fields, kLongNumberMessage);
    return;
  }

  std::int64_t n = text_to_int64(input);
  if (n <= 0) {
    refuse(fields, kWrongNumberMessage);
    return;
  }

  fields.set_output_text("1");
  while (n > 1) {
    std::int64_t d = 0;
    std::int64_t q = 0;
    mnogitel(n, d, q);
    fields.set_output_text(join_texts({fields.output_text(), ",", int64_to_text(d)}));
    n = q;
  }
}

}  // namespace factor
