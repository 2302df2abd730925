// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The text-to-number conversion against the plain model, on any bytes.
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "factor/number_text.h"
#include "fuzz/check.h"
#include "fuzz/model.h"
#include "tests/support/decimal_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::int64_t got = factor::text_to_int64(text);
  const std::int64_t expected = model::number_of_text(text);
  FUZZ_CHECK(got == expected, "text of %zu bytes: library %" PRId64 ", model %" PRId64, size, got,
             expected);

  // The number-to-text conversion on the same value is the C library's
  // plain decimal notation, and reads back as the same number.
  char expected_text[32];
  std::snprintf(expected_text, sizeof expected_text, "%" PRId64, got);
  const std::string decimal = test_support::int64_to_text(got);
  FUZZ_CHECK(decimal == expected_text, "%" PRId64 " printed as %s", got, decimal.c_str());
  FUZZ_CHECK(model::number_of_text(decimal) == got, "%s reads back as %" PRId64, decimal.c_str(),
             model::number_of_text(decimal));
  return 0;
}
