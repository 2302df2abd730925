// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "ui/code_page_1251.h"

#include "factor/code_page_1251.h"

namespace ui {

std::string toCp1251(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    char32_t character = c.unicode();
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      character = QChar::surrogateToUcs4(c, text.at(i + 1));
      ++i;
    }
    bytes.push_back(static_cast<char>(factor::cp1251_byte(character)));
  }
  return bytes;
}

QString fromCp1251(std::string_view text) {
  QString characters;
  characters.reserve(static_cast<qsizetype>(text.size()));
  for (const char byte : text) {
    // Every character of the code page lies in the Basic Multilingual Plane.
    characters.append(
        QChar(static_cast<char16_t>(factor::cp1251_character(static_cast<unsigned char>(byte)))));
  }
  return characters;
}

}  // namespace ui
