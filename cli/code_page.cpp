#include "code_page.h"

#include <algorithm>

#include "code_page_platform.h"
#include "utf8_decode.h"

namespace cli {

namespace {

bool is_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80U; });
}

}  // namespace

// ASCII is the same in both encodings, and most input is digits: the
// platform's tables are loaded only for the first text that needs them.
// Malformed UTF-8 is read here, not by the platform, so that the count of
// "?" is the same everywhere.
std::string utf8_to_cp1251(std::string_view text) {
  if (is_ascii(text)) {
    return std::string(text);
  }
  return code_points_to_cp1251(decode_utf8(text));
}

std::string cp1251_to_utf8(std::string_view text) {
  if (is_ascii(text)) {
    return std::string(text);
  }
  return cp1251_bytes_to_utf8(text);
}

}  // namespace cli
