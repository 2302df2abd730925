// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The one place where the window's Qt strings meet the factor command's
// single-byte texts in code page 1251.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace ui {

// Each character becomes one byte (factor::cp1251_byte): a character that
// code page 1251 lacks becomes "?", the code page's default character, a
// surrogate pair one "?" and a lone surrogate one "?" too.
std::string toCp1251(const QString& text);
// Each byte becomes one character (factor::cp1251_character); the one byte
// that code page 1251 leaves undefined (0x98) becomes the control character
// U+0098, and goes back to the same byte.
QString fromCp1251(std::string_view text);

}  // namespace ui
