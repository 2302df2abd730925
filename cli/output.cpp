// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "cli/output.h"

#include <cerrno>

#include "cli/standard_streams.h"

namespace cli {

namespace {
constexpr std::size_t kFlushAt = 1U << 16U;
}

void Output::write_line(std::string_view line) {
  buffer_.append(line);
  buffer_.push_back('\n');
  if (buffer_.size() >= kFlushAt) {
    flush();
  }
}

void Output::write_through(std::string_view lines) {
  // What is buffered goes first, so that the lines keep their order.
  flush();
  write_all(lines);
}

bool Output::flush() {
  write_all(buffer_);
  // After a failure the rest is dropped: it can never be delivered.
  buffer_.clear();
  return error_ == 0;
}

void Output::write_all(std::string_view bytes) {
  std::size_t done = 0;
  while (error_ == 0 && done < bytes.size()) {
    const std::ptrdiff_t wrote = write_output(fd_, bytes.data() + done, bytes.size() - done);
    if (wrote >= 0) {
      // A short write is no failure: the loop goes on with the rest.
      done += static_cast<std::size_t>(wrote);
    } else if (errno != EINTR) {
      error_ = errno;
    }
  }
}

}  // namespace cli
