// Lines of a file descriptor, read in large blocks.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cli {

class LineReader {
 public:
  // Lines longer than `keep` bytes are cut to their first `keep` bytes, so
  // that a huge line costs no more memory than a short one; `keep` must be
  // large enough that what is kept still tells the line's answer.
  explicit LineReader(int fd, std::size_t keep);

  // The next line without its "\n" and a "\r" right before it; false at the
  // end of input.  A last line without "\n" is still a line.  A UTF-8
  // byte-order mark (EF BB BF) at the very start of the input, as some
  // editors write one, is not part of the first line.
  bool next(std::string& line);

  // True when reading failed (not at the end of input); error() is the
  // errno of that failure.
  [[nodiscard]] bool failed() const { return failed_; }
  [[nodiscard]] int error() const { return error_; }

 private:
  // Reads into the free end of the buffer, which must not be full; false
  // at the end of input.
  bool read_more();
  // Starts the buffer afresh with the next block; false at the end of input.
  bool fill();
  void skip_byte_order_mark();

  int fd_;
  std::size_t keep_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool at_start_ = true;
  bool eof_ = false;
  bool failed_ = false;
  int error_ = 0;
};

}  // namespace cli
