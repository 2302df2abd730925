// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The factor command's own texts, as code page 1251 bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace factor {

// "длинное число": the input text is longer than kMaxInputLength.
inline constexpr std::string_view kLongNumberMessage =
    "\xE4\xEB\xE8\xED\xED\xEE\xE5 \xF7\xE8\xF1\xEB\xEE";

// "неправильное число": the input does not give a number above 0.
inline constexpr std::string_view kWrongNumberMessage =
    "\xED\xE5\xEF\xF0\xE0\xE2\xE8\xEB\xFC\xED\xEE\xE5 \xF7\xE8\xF1\xEB\xEE";

// The largest Int64, 9223372036854775807, has 19 digits.
inline constexpr std::size_t kMaxInputLength = 19;

}  // namespace factor
