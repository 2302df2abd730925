// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT
//
// Prints the texts of the controls in another program's window, as Windows
// hands them to anyone who asks (WM_GETTEXT): how a test reads what a page
// of the installer shows.
//
// Usage: window_texts TITLE_PART [SECONDS]
// Waits up to SECONDS (10) for a visible top-level window whose title holds
// TITLE_PART, then prints its title and each control's class and text,
// one control a line, in UTF-8 with each line break of a text as "\n".
// Ends with 1 when no such window came up.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

struct Search {
  const wchar_t* title_part;
  HWND found;
};

std::wstring text_of(HWND window) {
  // SendMessageTimeout: a window that stopped answering fails the test
  // rather than hanging it.
  DWORD_PTR length = 0;
  if (SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length) == 0) {
    return L"";
  }
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                          SMTO_ABORTIFHUNG, 5000, &copied) == 0) {
    return L"";
  }
  text.resize(copied);
  return text;
}

BOOL CALLBACK find_window(HWND window, LPARAM search_address) {
  auto* search = reinterpret_cast<Search*>(search_address);
  if (IsWindowVisible(window) != 0 &&
      text_of(window).find(search->title_part) != std::wstring::npos) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

void print_line(const std::wstring& text) {
  std::wstring escaped;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' || text[i] == L'\n') {
      escaped += L"\\n";
      if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
        ++i;
      }
    } else {
      escaped += text[i];
    }
  }
  escaped += L'\n';
  const int size = WideCharToMultiByte(CP_UTF8, 0, escaped.data(), static_cast<int>(escaped.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, escaped.data(), static_cast<int>(escaped.size()), utf8.data(),
                      size, nullptr, nullptr);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

BOOL CALLBACK print_control(HWND control, LPARAM) {
  wchar_t class_name[256] = L"";
  GetClassNameW(control, class_name, 256);
  print_line(std::wstring(class_name) + L": " + text_of(control));
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("usage: window_texts TITLE_PART [SECONDS]\n", stderr);
    return 2;
  }
  const unsigned long seconds = argc == 3 ? std::wcstoul(argv[2], nullptr, 10) : 10;
  Search search{argv[1], nullptr};
  for (unsigned long tries = 0; search.found == nullptr && tries < seconds * 10; ++tries) {
    EnumWindows(find_window, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
      Sleep(100);
    }
  }
  if (search.found == nullptr) {
    std::fputs("no such window\n", stderr);
    return 1;
  }
  // A page fills its controls just after the window shows.
  Sleep(1000);
  print_line(L"title: " + text_of(search.found));
  EnumChildWindows(search.found, print_control, 0);
  std::fflush(stdout);
  return 0;
}
