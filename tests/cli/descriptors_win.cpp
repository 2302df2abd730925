// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The C runtime's descriptors, always in binary mode, so that the bytes
// the tests write are the bytes the tool reads.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cstdio>

#include "tests/cli/descriptors.h"

namespace testing_cli {

int make_temp_file(std::string& path) {
  char directory[MAX_PATH + 1];
  char name[MAX_PATH + 1];
  if (GetTempPathA(sizeof directory, directory) == 0 ||
      GetTempFileNameA(directory, "fct", 0, name) == 0) {
    return -1;
  }
  path = name;
  return _open(name, _O_RDWR | _O_BINARY | _O_TRUNC, _S_IREAD | _S_IWRITE);
}

void remove_temp_file(int fd, const std::string& path) {
  _close(fd);
  std::remove(path.c_str());
}

bool make_pipe(int fds[2]) { return _pipe(fds, 1U << 16U, _O_BINARY) == 0; }

int failing_output() {
  int fds[2];
  if (!make_pipe(fds)) {
    return -1;
  }
  _close(fds[0]);
  return fds[1];
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const unsigned part =
        bytes.size() > (1U << 20U) ? 1U << 20U : static_cast<unsigned>(bytes.size());
    const int wrote = _write(fd, bytes.data(), part);
    if (wrote <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

long read_some(int fd, char* data, std::size_t size) {
  const unsigned part = size > (1U << 20U) ? 1U << 20U : static_cast<unsigned>(size);
  return _read(fd, data, part);
}

std::size_t unread_bytes(int fd) {
  DWORD count = 0;
  const auto pipe = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  return PeekNamedPipe(pipe, nullptr, 0, nullptr, &count, nullptr) != 0 ? count : 0;
}

std::string read_from_start(int fd) {
  rewind(fd);
  std::string text;
  char buffer[65536];
  for (int got = 0; (got = _read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

void rewind(int fd) { _lseek(fd, 0, SEEK_SET); }

void close_descriptor(int fd) { _close(fd); }

}  // namespace testing_cli
