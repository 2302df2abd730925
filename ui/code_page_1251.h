// The one place where the window's Qt strings meet the factor command's
// single-byte texts in code page 1251.
#pragma once

#include <QString>

#include <string>

namespace ui {

// Each character becomes one byte; a character that code page 1251 lacks
// becomes "?", the code page's default character.
std::string toCp1251(const QString& text);
// Each byte becomes one character; the one byte that code page 1251 leaves
// undefined (0x98) becomes the control character U+0098, as both ICU and
// Windows map it, and goes back to the same byte.
QString fromCp1251(const std::string& text);

}  // namespace ui
