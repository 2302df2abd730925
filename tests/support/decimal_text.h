// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// A number as a decimal text of its own, for the tests and the fuzz
// targets.  The program itself writes a factor's digits where they belong
// (write_decimal); this is the same conversion with a sign, into a string.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "factor/number_text.h"

namespace test_support {

// Decimal notation: "-" for a negative number, no leading zeros, no fill.
inline std::string int64_to_text(std::int64_t value) {
  std::array<char, 1 + factor::kDecimalRoom> chars{};  // a sign and the digits
  std::size_t size = 0;
  // The magnitude as unsigned, so that INT64_MIN needs no special case.
  std::uint64_t magnitude = static_cast<std::uint64_t>(value);
  if (value < 0) {
    magnitude = 0U - magnitude;
    chars[size++] = '-';
  }
  size += factor::write_decimal(chars.data() + size, magnitude);
  return {chars.data(), size};
}

}  // namespace test_support
