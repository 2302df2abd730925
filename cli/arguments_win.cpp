// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The arguments from the process's wide command line, split as the C
// runtime splits it, and converted to UTF-8.
#include <windows.h>
// CommandLineToArgvW
#include <shellapi.h>

#include <stdexcept>

#include "cli/arguments.h"

namespace cli {

namespace {

std::string to_utf8(const wchar_t* text) {
  // Without WC_ERR_INVALID_CHARS a lone surrogate becomes U+FFFD, which the
  // code page then lacks: one "?", as for any other missing character.
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) {
    throw std::runtime_error("the command line could not be read");
  }
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), bytes, nullptr, nullptr);
  out.pop_back();  // the terminating NUL
  return out;
}

}  // namespace

std::vector<std::string> utf8_arguments(int /*argc*/, char** /*argv*/) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) {
    throw std::runtime_error("the command line could not be read");
  }
  std::vector<std::string> arguments;
  try {
    for (int i = 1; i < count; ++i) {
      arguments.push_back(to_utf8(wide[i]));
    }
  } catch (...) {
    LocalFree(wide);
    throw;
  }
  LocalFree(wide);
  return arguments;
}

}  // namespace cli
