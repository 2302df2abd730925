// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "cli/code_page.h"

#include "cli/utf8_decode.h"
#include "factor/code_page_1251.h"

namespace cli {

void append_cp1251(std::string_view utf8, std::string& out) {
  while (!utf8.empty()) {
    const Utf8Sequence sequence = decode_first(utf8);
    out.push_back(static_cast<char>(factor::cp1251_byte(sequence.code_point)));
    utf8.remove_prefix(sequence.length);
  }
}

void append_utf8(std::string_view cp1251, std::string& out) {
  for (const char byte : cp1251) {
    // Every character of the code page lies below U+10000: at most 3 bytes.
    const char32_t c = factor::cp1251_character(static_cast<unsigned char>(byte));
    if (c < 0x80U) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800U) {
      out.push_back(static_cast<char>(0xC0U | (c >> 6U)));
      out.push_back(static_cast<char>(0x80U | (c & 0x3FU)));
    } else {
      out.push_back(static_cast<char>(0xE0U | (c >> 12U)));
      out.push_back(static_cast<char>(0x80U | ((c >> 6U) & 0x3FU)));
      out.push_back(static_cast<char>(0x80U | (c & 0x3FU)));
    }
  }
}

std::string utf8_to_cp1251(std::string_view utf8) {
  std::string out;
  append_cp1251(utf8, out);
  return out;
}

std::string cp1251_to_utf8(std::string_view cp1251) {
  std::string out;
  append_utf8(cp1251, out);
  return out;
}

}  // namespace cli
