// Code page 1251 through iconv.
#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <stdexcept>
#include <string>

#include "code_page_platform.h"

namespace cli {

namespace {

// One conversion direction, whose input comes in units of `unit` bytes
// (a byte, or a UTF-32 code point); a unit that cannot be converted
// becomes one "?".
class Converter {
 public:
  Converter(const char* to, const char* from, std::size_t unit)
      : handle_(iconv_open(to, from)), unit_(unit) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {  // NOLINT: iconv's error value
      throw std::runtime_error(std::string("no conversion from ") + from + " to " + to);
    }
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  Converter(Converter&&) = delete;
  Converter& operator=(Converter&&) = delete;
  ~Converter() { iconv_close(handle_); }

  [[nodiscard]] std::string convert(const char* data, std::size_t size) const {
    // At most 3 bytes of UTF-8 for a byte of code page 1251, 1 byte of it
    // for a code point.
    std::string out(size * 3 + 4, '\0');
    // iconv's interface takes non-const pointers but does not write the input.
    char* in_ptr = const_cast<char*>(data);  // NOLINT
    std::size_t in_left = size;
    char* out_ptr = out.data();
    std::size_t out_left = out.size();
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
    while (in_left > 0) {
      if (iconv(handle_, &in_ptr, &in_left, &out_ptr, &out_left) != static_cast<std::size_t>(-1)) {
        break;
      }
      if (errno != EILSEQ && errno != EINVAL) {
        throw std::runtime_error("character conversion failed");
      }
      // A unit the target lacks: one "?" in its place.
      const std::size_t skip = std::min(in_left, unit_);
      in_ptr += skip;
      in_left -= skip;
      *out_ptr++ = '?';
      --out_left;
    }
    out.resize(out.size() - out_left);
    return out;
  }

 private:
  iconv_t handle_;
  std::size_t unit_;
};

const char* native_utf32() {
  return std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
}

}  // namespace

std::string code_points_to_cp1251(std::u32string_view code_points) {
  thread_local const Converter converter("CP1251", native_utf32(), sizeof(char32_t));
  // Any object may be read as its bytes.
  return converter.convert(reinterpret_cast<const char*>(code_points.data()),  // NOLINT
                           code_points.size() * sizeof(char32_t));
}

std::string cp1251_bytes_to_utf8(std::string_view text) {
  thread_local const Converter converter("UTF-8", "CP1251", 1);
  return converter.convert(text.data(), text.size());
}

}  // namespace cli
