// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Buffered writing to a file descriptor that remembers the first error.
#pragma once

#include <string>
#include <string_view>

namespace cli {

class Output {
 public:
  explicit Output(int fd) : fd_(fd) {}

  void write_line(std::string_view line);
  // Lines that carry their own line breaks, written at once after what is
  // buffered, without a copy.
  void write_through(std::string_view lines);
  // Writes what is buffered; false once any write has failed.
  bool flush();
  [[nodiscard]] int error() const { return error_; }

 private:
  void write_all(std::string_view bytes);

  int fd_;
  std::string buffer_;
  int error_ = 0;  // errno of the first failed write
};

}  // namespace cli
