// Code page 1251 through the Windows converters: a Qt without ICU, as
// Qt for Windows often is, knows only the UTF encodings and Latin-1.
#include <windows.h>

#include <stdexcept>
#include <string>

#include "ui/code_page_1251.h"

namespace ui {

namespace {

constexpr UINT kCodePage = 1251;

}  // namespace

std::string toCp1251(const QString& text) {
  // A surrogate pair is one character, which the code page lacks: one "?",
  // as is a lone surrogate.  Without best fit, Windows writes "?" for every
  // other character it lacks, where it would otherwise write a look-alike
  // ("e" for "é").
  std::wstring wide;
  wide.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      ++i;
      wide.push_back(L'?');
    } else if (c.isSurrogate()) {
      wide.push_back(L'?');
    } else {
      wide.push_back(static_cast<wchar_t>(c.unicode()));
    }
  }
  if (wide.empty()) {
    return {};
  }
  const int size = static_cast<int>(wide.size());
  std::string bytes(wide.size(), '\0');
  if (WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), size, bytes.data(), size, "?",
                          nullptr) != size) {
    throw std::runtime_error("no conversion to code page 1251");
  }
  return bytes;
}

QString fromCp1251(const std::string& text) {
  if (text.empty()) {
    return {};
  }
  const int size = static_cast<int>(text.size());
  std::wstring wide(text.size(), L'\0');
  if (MultiByteToWideChar(kCodePage, 0, text.data(), size, wide.data(), size) != size) {
    throw std::runtime_error("no conversion from code page 1251");
  }
  return QString::fromWCharArray(wide.data(), size);
}

}  // namespace ui
