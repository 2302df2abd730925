// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

#include "tests/cli/descriptors.h"

namespace testing_cli {

int make_temp_file(std::string& path) {
  char name[] = "/tmp/factorizer_test_XXXXXX";
  const int fd = mkstemp(name);
  path = name;
  return fd;
}

void remove_temp_file(int fd, const std::string& path) {
  ::close(fd);
  static_cast<void>(std::remove(path.c_str()));
}

bool make_pipe(int fds[2]) { return ::pipe(fds) == 0; }

int failing_output() { return ::open("/dev/full", O_WRONLY); }

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

long read_some(int fd, char* data, std::size_t size) { return ::read(fd, data, size); }

std::size_t unread_bytes(int fd) {
  int count = 0;
  return ::ioctl(fd, FIONREAD, &count) == 0 && count > 0 ? static_cast<std::size_t>(count) : 0;
}

std::string read_from_start(int fd) {
  rewind(fd);
  std::string text;
  char buffer[65536];
  for (ssize_t got = 0; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

void rewind(int fd) { ::lseek(fd, 0, SEEK_SET); }

void close_descriptor(int fd) { ::close(fd); }

}  // namespace testing_cli
