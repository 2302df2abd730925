// One text through the factor command, as the batch tool prints it.
#pragma once

#include <string>
#include <string_view>

namespace cli {

struct Answer {
  std::string line;  // UTF-8, without the line break
  bool is_message = false;
};

// Runs the factor command once on fresh fields (input `text` converted to
// code page 1251, output "1", message empty) and gives the output text, or
// the message text when the run ended with one.
Answer answer_for(std::string_view utf8_text);

}  // namespace cli
