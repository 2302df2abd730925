// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Standard input and output through POSIX reads and writes.
#include <poll.h>
#include <unistd.h>

#include "cli/standard_streams.h"

namespace cli {

void prepare_standard_streams() {}

std::ptrdiff_t read_input(int fd, char* data, std::size_t size) { return ::read(fd, data, size); }

bool input_waiting(int fd) {
  pollfd request{fd, POLLIN, 0};
  // An error or a hang-up is for the read to report.
  return ::poll(&request, 1, 0) != 0;
}

std::ptrdiff_t write_output(int fd, const char* data, std::size_t size) {
  return ::write(fd, data, size);
}

}  // namespace cli
