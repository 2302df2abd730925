// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Standard input and output on Windows: the file handles behind the C
// runtime's descriptors, read and written without any text translation,
// and a console in its own wide characters.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>

#include "cli/standard_streams.h"

namespace cli {

namespace {

// The most that one call reads or writes: well inside a DWORD.
constexpr std::size_t kMaxTransfer = std::size_t{1} << 30U;
// Characters per console call; the console takes no more than some tens of
// kilobytes at once.
constexpr std::size_t kConsoleUnits = 8192;

HANDLE handle_of(int fd) {
  const std::intptr_t os_handle = _get_osfhandle(fd);
  return os_handle == -1 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(os_handle);  // NOLINT
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

int errno_for(DWORD error) {
  switch (error) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:             // the pipe is being closed
    case ERROR_PIPE_NOT_CONNECTED:  // as Wine reports a pipe without reader
      return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_ACCESS_DENIED:
      return EACCES;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    default:
      return EIO;
  }
}

std::ptrdiff_t fail(int error) {
  errno = error;
  return -1;
}

std::ptrdiff_t write_console(HANDLE console, const char* data, std::size_t size) {
  const int bytes = static_cast<int>(size);
  const int units = MultiByteToWideChar(CP_UTF8, 0, data, bytes, nullptr, 0);
  if (units <= 0) {
    return fail(EILSEQ);
  }
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, data, bytes, wide.data(), units);
  for (std::size_t done = 0; done < wide.size();) {
    const auto part = static_cast<DWORD>(std::min(kConsoleUnits, wide.size() - done));
    DWORD wrote = 0;
    if (WriteConsoleW(console, wide.data() + done, part, &wrote, nullptr) == 0 || wrote == 0) {
      return fail(errno_for(GetLastError()));
    }
    done += wrote;
  }
  return static_cast<std::ptrdiff_t>(size);
}

// What the console gave and the caller has not taken yet, as UTF-8, and a
// high surrogate whose partner comes with the next read.
struct ConsoleInput {
  std::string pending;
  wchar_t high_surrogate = 0;
  bool ended = false;
};

ConsoleInput& console_input() {
  static ConsoleInput input;
  return input;
}

std::ptrdiff_t read_console(HANDLE console, char* data, std::size_t size) {
  ConsoleInput& input = console_input();
  while (input.pending.empty() && !input.ended) {
    wchar_t wide[kConsoleUnits + 1];
    DWORD got = 0;
    std::size_t have = 0;
    if (input.high_surrogate != 0) {
      wide[have++] = input.high_surrogate;
      input.high_surrogate = 0;
    }
    if (ReadConsoleW(console, wide + have, static_cast<DWORD>(kConsoleUnits), &got, nullptr) == 0) {
      return fail(errno_for(GetLastError()));
    }
    have += got;
    if (got == 0) {
      input.ended = true;
      break;
    }
    // Ctrl+Z typed at the start of a line ends the input, as it does for
    // the system's own tools.
    if (wide[0] == L'\x1A') {
      input.ended = true;
      break;
    }
    if (have > 0 && wide[have - 1] >= 0xD800 && wide[have - 1] <= 0xDBFF) {
      input.high_surrogate = wide[--have];
    }
    const int units = static_cast<int>(have);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, units, nullptr, 0, nullptr, nullptr);
    if (bytes > 0) {
      input.pending.resize(static_cast<std::size_t>(bytes));
      WideCharToMultiByte(CP_UTF8, 0, wide, units, input.pending.data(), bytes, nullptr, nullptr);
    }
  }
  const std::size_t taken = std::min(size, input.pending.size());
  input.pending.copy(data, taken);
  input.pending.erase(0, taken);
  return static_cast<std::ptrdiff_t>(taken);
}

}  // namespace

void prepare_standard_streams() {
  // What the C runtime itself writes (help, version, messages) keeps its
  // "\n" too.  A stream that is not open stays as it is.
  for (const int fd : {0, 1, 2}) {
    if (handle_of(fd) != INVALID_HANDLE_VALUE) {
      _setmode(fd, _O_BINARY);
    }
  }
}

std::ptrdiff_t read_input(int fd, char* data, std::size_t size) {
  const HANDLE handle = handle_of(fd);
  if (handle == INVALID_HANDLE_VALUE) {
    return fail(EBADF);
  }
  if (is_console(handle)) {
    return read_console(handle, data, size);
  }
  DWORD got = 0;
  if (ReadFile(handle, data, static_cast<DWORD>(std::min(size, kMaxTransfer)), &got, nullptr) ==
      0) {
    const DWORD error = GetLastError();
    // A pipe whose writer has closed it is at its end.
    return error == ERROR_BROKEN_PIPE ? 0 : fail(errno_for(error));
  }
  return static_cast<std::ptrdiff_t>(got);
}

bool input_waiting(int fd) {
  const HANDLE handle = handle_of(fd);
  if (handle == INVALID_HANDLE_VALUE) {
    return true;  // for the read to report
  }
  if (is_console(handle)) {
    // What was typed comes a line at a time; what is left of one is here.
    return !console_input().pending.empty() || console_input().ended;
  }
  switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
      return true;
    case FILE_TYPE_PIPE: {
      DWORD available = 0;
      if (PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) != 0) {
        return available > 0;
      }
      // A broken pipe is at its end, which the read reports at once; a
      // pipe that cannot be peeked into counts as empty, so that no
      // answer waits for more input.
      return GetLastError() == ERROR_BROKEN_PIPE;
    }
    default:
      return false;
  }
}

std::ptrdiff_t write_output(int fd, const char* data, std::size_t size) {
  const HANDLE handle = handle_of(fd);
  if (handle == INVALID_HANDLE_VALUE) {
    return fail(EBADF);
  }
  if (is_console(handle)) {
    return write_console(handle, data, std::min(size, kMaxTransfer));
  }
  DWORD wrote = 0;
  if (WriteFile(handle, data, static_cast<DWORD>(std::min(size, kMaxTransfer)), &wrote, nullptr) ==
      0) {
    return fail(errno_for(GetLastError()));
  }
  return static_cast<std::ptrdiff_t>(wrote);
}

}  // namespace cli
