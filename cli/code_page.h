// Conversion between UTF-8 and code page 1251.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// UTF-8 to code page 1251: each character becomes one byte.  A character
// that the code page lacks, and each maximal ill-formed subpart of
// malformed UTF-8, becomes one "?".
std::string utf8_to_cp1251(std::string_view text);
// Code page 1251 to UTF-8.
std::string cp1251_to_utf8(std::string_view text);

}  // namespace cli
