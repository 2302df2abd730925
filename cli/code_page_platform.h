// The platform's tables of code page 1251, one source file per platform.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// One byte of code page 1251 for each code point, "?" for one that the
// code page lacks (U+FFFD among them).
std::string code_points_to_cp1251(std::u32string_view code_points);

// Each byte of code page 1251 as UTF-8; "?" for a byte the code page
// leaves undefined.
std::string cp1251_bytes_to_utf8(std::string_view text);

}  // namespace cli
