// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Starts a program with a given show command in its start-up information,
// as a shortcut set to "Run: Minimized" (7) or cmd's `start /max` (3) does,
// waits for it, and ends with its exit code.
//
// Usage: start_with_show_command SHOW_COMMAND PROGRAM.exe
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: start_with_show_command SHOW_COMMAND PROGRAM.exe\n", stderr);
    return 2;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(std::wcstoul(argv[1], nullptr, 10));
  std::wstring command_line = L"\"" + std::wstring(argv[2]) + L"\"";
  PROCESS_INFORMATION process{};
  if (CreateProcessW(argv[2], command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &process) == 0) {
    std::fprintf(stderr, "cannot start the program: error %lu\n", GetLastError());
    return 2;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 2;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}
