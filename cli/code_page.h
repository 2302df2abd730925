// Conversion between UTF-8 and code page 1251, through iconv.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace cli {

// One conversion direction.  Bytes that cannot be converted, a character
// that the target lacks or a malformed UTF-8 sequence, each become one "?".
class Converter {
 public:
  Converter(const char* to, const char* from);
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  Converter(Converter&&) = delete;
  Converter& operator=(Converter&&) = delete;
  ~Converter();

  [[nodiscard]] std::string convert(std::string_view text) const;

 private:
  iconv_t handle_;
  bool from_utf8_;
};

// UTF-8 to code page 1251: each character becomes one byte.
std::string utf8_to_cp1251(std::string_view text);
// Code page 1251 to UTF-8.
std::string cp1251_to_utf8(std::string_view text);

}  // namespace cli
