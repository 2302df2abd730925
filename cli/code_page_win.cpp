// Code page 1251 through the Windows converters.
#include <windows.h>

#include <stdexcept>
#include <string>

#include "code_page_platform.h"

namespace cli {

namespace {

constexpr UINT kCodePage = 1251;

// The one byte that code page 1251 leaves undefined; Windows maps it to
// U+0098 and back, iconv to nothing, and the tool to "?" either way.
constexpr unsigned char kUndefinedByte = 0x98;
constexpr char32_t kUndefinedCharacter = 0x98;

std::string wide_to(UINT code_page, DWORD flags, const wchar_t* text, int size, const char* fallback) {
  if (size == 0) {
    return {};
  }
  const int needed = WideCharToMultiByte(code_page, flags, text, size, nullptr, 0, fallback, nullptr);
  if (needed <= 0) {
    throw std::runtime_error("character conversion failed");
  }
  std::string out(static_cast<std::size_t>(needed), '\0');
  if (WideCharToMultiByte(code_page, flags, text, size, out.data(), needed, fallback, nullptr) != needed) {
    throw std::runtime_error("character conversion failed");
  }
  return out;
}

}  // namespace

std::string code_points_to_cp1251(std::u32string_view code_points) {
  // Every character of the code page is in the Basic Multilingual Plane:
  // the others, and U+0098, are "?" before Windows sees them.  Without
  // best fit, Windows writes "?" for each other character it lacks, where
  // it would otherwise write a look-alike ("e" for "é").
  std::wstring wide;
  wide.reserve(code_points.size());
  for (const char32_t c : code_points) {
    const bool representable = c < 0xD800 || (c >= 0xE000 && c <= 0xFFFF);
    wide.push_back(representable && c != kUndefinedCharacter ? static_cast<wchar_t>(c) : L'?');
  }
  return wide_to(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), "?");
}

std::string cp1251_bytes_to_utf8(std::string_view text) {
  if (text.empty()) {
    return {};
  }
  const int size = static_cast<int>(text.size());
  // One UTF-16 unit for each byte of a single-byte code page.
  std::wstring wide(text.size(), L'\0');
  if (MultiByteToWideChar(kCodePage, 0, text.data(), size, wide.data(), size) != size) {
    throw std::runtime_error("character conversion failed");
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) == kUndefinedByte) {
      wide[i] = L'?';
    }
  }
  return wide_to(CP_UTF8, 0, wide.data(), size, nullptr);
}

}  // namespace cli
