// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Lines of a file descriptor in blocks of whole lines: one thread reads
// the blocks, others find the lines in them and answer them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace cli {

// Bytes of whole lines, each ending in "\n" except perhaps the last line
// of the input.
struct LineBlock {
  explicit LineBlock(std::size_t capacity) : bytes(capacity) {}

  std::vector<char> bytes;  // its size is the block's capacity
  std::size_t size = 0;     // the first `size` bytes are lines
};

// The line of `block` that starts at `pos`, as a text: without its "\n"
// and a "\r" right before it, and cut to its first `keep` bytes when it is
// longer; `pos` moves to the next line.  False when the block has no more.
// A "\r" that ends the input is part of the last line.
bool next_line(const LineBlock& block, std::size_t& pos, std::size_t keep, std::string_view& line);

class BlockReader {
 public:
  // Lines longer than `keep` bytes may be cut to their first `keep` + 1
  // bytes (still longer than `keep`), so that a huge line costs no more
  // memory than a short one.  Blocks hold at most `capacity` bytes, which
  // must be more than `keep` + 1.
  BlockReader(int fd, std::size_t keep, std::size_t capacity);

  // Fills `block` with the next whole lines: reads until `target` bytes
  // (at most the block's capacity) are there, the input ends, or at least
  // one line is complete and no more input is waiting, so that a line
  // typed or trickling through a pipe is answered at once.  A UTF-8
  // byte-order mark (EF BB BF) at the very start of the input, as some
  // editors write one, is left out.  False at the end of input.
  bool fill(LineBlock& block, std::size_t target);

  // Whether reading more would not wait: input has arrived and not been
  // read yet, or the input is a file.  False at the end of input.
  [[nodiscard]] bool more_waiting() const;

  // True when reading failed (not at the end of input); error() is the
  // errno of that failure.
  [[nodiscard]] bool failed() const { return failed_; }
  [[nodiscard]] int error() const { return error_; }

 private:
  // Reads at most `room` bytes to `to`: the count, 0 at the end of input.
  std::size_t read_some(char* to, std::size_t room);
  // Takes a byte-order mark off the first `size` bytes of the input at
  // `data`; false while those bytes may still be the start of one.
  bool settle_byte_order_mark(char* data, std::size_t& size);

  int fd_;
  std::size_t keep_;
  std::vector<char> carry_;  // the start of a line that the last block cut off
  std::size_t carry_size_ = 0;
  bool at_start_ = true;
  bool eof_ = false;
  bool failed_ = false;
  int error_ = 0;
};

}  // namespace cli
