// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The whole factor command on any bytes as the input text: the message
// exactly when the model says, otherwise a list that starts with 1 and holds
// the number's prime factors in order.
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "factor/factor_command.h"
#include "factor/text_fields.h"
#include "fuzz/check.h"
#include "fuzz/model.h"
#include "tests/oracle/slow_prime.h"

namespace {

// Code page 1251 bytes, written out here rather than taken from the library.
const std::string kLong = "\xE4\xEB\xE8\xED\xED\xEE\xE5 \xF7\xE8\xF1\xEB\xEE";
const std::string kWrong = "\xED\xE5\xEF\xF0\xE0\xE2\xE8\xEB\xFC\xED\xEE\xE5 \xF7\xE8\xF1\xEB\xEE";

// Texts left by an earlier run, which a run with a message must keep and a
// run without one must replace.
const std::string kEarlierOutput = "1,5";
const std::string kEarlierMessage = "earlier message";

void check_refused(const factor::PlainTextFields& fields, const std::string& message) {
  FUZZ_CHECK(fields.message_text() == message, "message '%s'", fields.message_text().c_str());
  FUZZ_CHECK(fields.input_text() == "1", "input after a message '%s'", fields.input_text().c_str());
  FUZZ_CHECK(fields.output_text() == kEarlierOutput, "output after a message '%s'",
             fields.output_text().c_str());
}

// Checks "1,p1,p2,...": decimal elements without leading zeros, primes in
// non-decreasing order whose product is n.
void check_factors(const std::string& output, std::int64_t n) {
  FUZZ_CHECK(!output.empty() && output[0] == '1' && (output.size() == 1 || output[1] == ','),
             "for %" PRId64 " the output '%s' does not start with 1", n, output.c_str());
  model::u128 product = 1;
  std::uint64_t previous = 2;
  std::size_t pos = 1;
  while (pos < output.size()) {
    FUZZ_CHECK(output[pos] == ',', "for %" PRId64 " no comma at %zu of '%s'", n, pos,
               output.c_str());
    ++pos;
    const std::size_t start = pos;
    model::u128 factor = 0;
    while (pos < output.size() && output[pos] >= '0' && output[pos] <= '9') {
      factor = factor * 10 + static_cast<unsigned>(output[pos] - '0');
      FUZZ_CHECK(factor < model::kTwo63, "for %" PRId64 " a factor out of range in '%s'", n,
                 output.c_str());
      ++pos;
    }
    FUZZ_CHECK(pos > start && output[start] != '0',
               "for %" PRId64 " an empty element or a leading zero in '%s'", n, output.c_str());
    const auto p = static_cast<std::uint64_t>(factor);
    FUZZ_CHECK(p >= previous, "for %" PRId64 " factors out of order in '%s'", n, output.c_str());
    FUZZ_CHECK(oracle::is_prime(p), "for %" PRId64 " %" PRIu64 " is not prime", n, p);
    previous = p;
    product *= factor;
    FUZZ_CHECK(product <= static_cast<model::u128>(n),
               "for %" PRId64 " the product of '%s' is too large", n, output.c_str());
  }
  FUZZ_CHECK(product == static_cast<model::u128>(n),
             "for %" PRId64 " the factors '%s' do not multiply back", n, output.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  factor::PlainTextFields fields(input, kEarlierOutput, kEarlierMessage);
  factor::run_factor_command(fields);

  if (size > 19) {
    check_refused(fields, kLong);
    return 0;
  }
  const std::int64_t n = model::number_of_text(input);
  if (n <= 0) {
    check_refused(fields, kWrong);
    return 0;
  }
  FUZZ_CHECK(fields.message_text().empty(), "for %" PRId64 " a message '%s'", n,
             fields.message_text().c_str());
  FUZZ_CHECK(fields.input_text() == input, "for %" PRId64 " the input text changed", n);
  check_factors(fields.output_text(), n);
  return 0;
}
