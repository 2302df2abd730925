// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The batch tool started by CreateProcessW, as a Windows shell starts it:
// its arguments on a wide command line, its standard streams in files.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "cli/utf8_decode.h"
#include "tests/cli/run_process.h"

namespace testing_cli {

namespace {

// The texts are UTF-8; a malformed sequence, which no wide command line
// can hold, becomes one U+FFFD for each of its maximal ill-formed subparts.
std::wstring to_wide(const std::string& text) {
  std::wstring wide;
  for (const char32_t c : cli::decode_utf8(text)) {
    if (c > 0xFFFF) {
      wide.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10U)));
      wide.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FFU)));
    } else {
      wide.push_back(static_cast<wchar_t>(c));
    }
  }
  return wide;
}

// Quoted so that CommandLineToArgvW, and the C runtime, give it back as it
// is: backslashes count only before a double quote.
std::wstring quote(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    quoted.push_back(c);
    backslashes = 0;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

// The tool's place, given relative to this test program's folder.
std::wstring tool_path() {
  wchar_t self[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, length);
  path.erase(path.find_last_of(L"\\/") + 1);
  for (const char c : std::string(FACTORIZER_CLI)) {
    path.push_back(c == '/' ? L'\\' : static_cast<wchar_t>(c));
  }
  return path;
}

HANDLE open_inheritable(const std::wstring& path, bool for_writing) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE handle = CreateFileW(
      path.c_str(), for_writing ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
      &inherit, for_writing ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    throw std::runtime_error("cannot open a file for the tool's standard streams");
  }
  return handle;
}

std::string read_file(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

ProcessResult run_cli(const std::vector<std::string>& args, const std::string& input) {
  wchar_t directory[MAX_PATH + 1];
  wchar_t base[MAX_PATH + 1];
  if (GetTempPathW(MAX_PATH + 1, directory) == 0 ||
      GetTempFileNameW(directory, L"fcl", 0, base) == 0) {
    throw std::runtime_error("no temporary file");
  }
  const std::wstring in_path = std::wstring(base) + L".in";
  const std::wstring out_path = std::wstring(base) + L".out";
  const std::wstring err_path = std::wstring(base) + L".err";
  {
    std::ofstream in(in_path.c_str(), std::ios::binary);
    in << input;
  }

  const std::wstring program = tool_path();
  std::wstring command_line = quote(program);
  for (const std::string& arg : args) {
    command_line += L' ' + quote(to_wide(arg));
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = open_inheritable(in_path, false);
  startup.hStdOutput = open_inheritable(out_path, true);
  startup.hStdError = open_inheritable(err_path, true);
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                                      0, nullptr, nullptr, &startup, &process);
  CloseHandle(startup.hStdInput);
  CloseHandle(startup.hStdOutput);
  CloseHandle(startup.hStdError);

  ProcessResult result;
  if (started != 0) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    if (GetExitCodeProcess(process.hProcess, &code) != 0) {
      result.status = static_cast<int>(code);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  result.out = read_file(out_path);
  result.err = read_file(err_path);
  for (const std::wstring& path : {in_path, out_path, err_path, std::wstring(base)}) {
    DeleteFileW(path.c_str());
  }
  return result;
}

}  // namespace testing_cli
