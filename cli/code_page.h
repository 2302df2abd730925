// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Conversion between UTF-8 and code page 1251.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// UTF-8 to code page 1251, appended to `out`: each character becomes one
// byte, and one that the code page lacks (factor::cp1251_byte) one "?", as
// does each maximal ill-formed subpart of malformed UTF-8 (decode_first).
void append_cp1251(std::string_view utf8, std::string& out);
// Code page 1251 to UTF-8, appended to `out`.
void append_utf8(std::string_view cp1251, std::string& out);

// The same, each into a text of its own.
std::string utf8_to_cp1251(std::string_view utf8);
std::string cp1251_to_utf8(std::string_view cp1251);

}  // namespace cli
