#include "factor_command.h"

namespace factor {

namespace {

// TextFields as run_factor_command_on reads and writes them.
class ViewWriter {
 public:
  explicit ViewWriter(TextFields& fields) : fields_(fields) {}

  [[nodiscard]] std::string input_text() const { return fields_.input_text(); }
  void set_input_text(std::string_view text) { fields_.set_input_text(std::string(text)); }
  [[nodiscard]] std::string output_text() const { return fields_.output_text(); }
  void set_output_text(std::string_view text) { fields_.set_output_text(std::string(text)); }
  void set_message_text(std::string_view text) { fields_.set_message_text(std::string(text)); }

 private:
  TextFields& fields_;
};

}  // namespace

void run_factor_command(TextFields& fields) {
  ViewWriter writer(fields);
  run_factor_command_on(writer);
}

}  // namespace factor
