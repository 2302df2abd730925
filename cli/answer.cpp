#include "answer.h"

#include "code_page.h"
#include "factor/factor_command.h"
#include "factor/text_fields.h"

namespace cli {

Answer answer_for(std::string_view utf8_text) {
  factor::PlainTextFields fields(utf8_to_cp1251(utf8_text), "1", "");
  factor::run_factor_command(fields);
  const std::string message = fields.message_text();
  if (!message.empty()) {
    return {cp1251_to_utf8(message), true};
  }
  // The answer takes the output text over: no copy per line.
  return {fields.take_output_text(), false};
}

}  // namespace cli
