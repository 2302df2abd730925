#include "code_page.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>

namespace cli {

namespace {

bool is_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80U; });
}

// The length of the UTF-8 sequence that starts with `lead`, judged by the
// lead byte alone; 1 for a byte that cannot start a sequence, so that a
// malformed byte costs one "?".
std::size_t utf8_sequence_length(unsigned char lead) {
  if (lead >= 0xF0U && lead <= 0xF4U) {
    return 4;
  }
  if (lead >= 0xE0U) {
    return lead <= 0xEFU ? 3 : 1;
  }
  if (lead >= 0xC2U) {
    return 2;
  }
  return 1;
}

}  // namespace

Converter::Converter(const char* to, const char* from)
    : handle_(iconv_open(to, from)), from_utf8_(std::string_view(from) == "UTF-8") {
  if (handle_ == reinterpret_cast<iconv_t>(-1)) {  // NOLINT: iconv's error value
    throw std::runtime_error(std::string("no conversion from ") + from + " to " + to);
  }
}

Converter::~Converter() { iconv_close(handle_); }

std::string Converter::convert(std::string_view text) const {
  // ASCII is the same in both encodings; most input is digits.
  if (is_ascii(text)) {
    return std::string(text);
  }
  std::string out(text.size() * 4 + 4, '\0');
  // iconv's interface takes non-const pointers but does not write the input.
  char* in_ptr = const_cast<char*>(text.data());  // NOLINT
  std::size_t in_left = text.size();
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
    // An unconvertible or malformed (EILSEQ) or cut-off (EINVAL) sequence:
    // write one "?" and step over it.
    std::size_t skip = 1;
    if (from_utf8_) {
      skip = std::min(in_left, utf8_sequence_length(static_cast<unsigned char>(*in_ptr)));
      // Step over the lead byte and continuation bytes only.
      std::size_t i = 1;
      while (i < skip && (static_cast<unsigned char>(in_ptr[i]) & 0xC0U) == 0x80U) {
        ++i;
      }
      skip = i;
    }
    in_ptr += skip;
    in_left -= skip;
    *out_ptr++ = '?';
    --out_left;
  }
  out.resize(out.size() - out_left);
  return out;
}

// ASCII is the same in both encodings, so a converter (and the loading of
// its tables) is made only for the first text that needs one.
std::string utf8_to_cp1251(std::string_view text) {
  if (is_ascii(text)) {
    return std::string(text);
  }
  thread_local const Converter converter("CP1251", "UTF-8");
  return converter.convert(text);
}

std::string cp1251_to_utf8(std::string_view text) {
  if (is_ascii(text)) {
    return std::string(text);
  }
  thread_local const Converter converter("UTF-8", "CP1251");
  return converter.convert(text);
}

}  // namespace cli
