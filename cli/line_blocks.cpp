// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "cli/line_blocks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/standard_streams.h"

namespace cli {

namespace {

// The last "\n" of `size` bytes at `data`, or nullptr.  Searched from the
// end: what follows the last line break is the start of a single line.
const char* last_newline(const char* data, std::size_t size) {
  for (const char* p = data + size; p != data;) {
    if (*--p == '\n') {
      return p;
    }
  }
  return nullptr;
}

}  // namespace

bool next_line(const LineBlock& block, std::size_t& pos, std::size_t keep, std::string_view& line) {
  if (pos >= block.size) {
    return false;
  }
  const char* start = block.bytes.data() + pos;
  const std::size_t available = block.size - pos;
  const void* newline = std::memchr(start, '\n', available);
  const std::size_t length =
      newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - start)
                         : available;
  pos += newline != nullptr ? length + 1 : length;
  line = std::string_view(start, length);
  if (length > keep) {
    line = line.substr(0, keep);
  } else if (newline != nullptr && length > 0 && line.back() == '\r') {
    line.remove_suffix(1);
  }
  return true;
}

BlockReader::BlockReader(int fd, std::size_t keep, std::size_t capacity)
    : fd_(fd), keep_(keep), carry_(capacity) {}

std::size_t BlockReader::read_some(char* to, std::size_t room) {
  while (!eof_) {
    const std::ptrdiff_t got = read_input(fd_, to, room);
    if (got > 0) {
      return static_cast<std::size_t>(got);
    }
    if (got == 0) {
      eof_ = true;
    } else if (errno != EINTR) {
      failed_ = true;
      error_ = errno;
      eof_ = true;
    }
  }
  return 0;
}

bool BlockReader::settle_byte_order_mark(char* data, std::size_t& size) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  const std::string_view start(data, std::min(size, kMark.size()));
  if (start != kMark.substr(0, start.size())) {
    at_start_ = false;
  } else if (start.size() == kMark.size()) {
    size -= kMark.size();
    std::memmove(data, data + kMark.size(), size);
    at_start_ = false;
  }
  // A pipe may hand the mark over a byte at a time; at the end of input
  // the bytes so far are a line.
  return !at_start_ || eof_;
}

bool BlockReader::more_waiting() const { return !eof_ && input_waiting(fd_); }

bool BlockReader::fill(LineBlock& block, std::size_t target) {
  char* data = block.bytes.data();
  // Room for one byte more than what the last block left over, at least.
  const std::size_t limit = std::min(std::max(target, carry_size_ + 1), block.bytes.size());
  std::memcpy(data, carry_.data(), carry_size_);
  std::size_t size = carry_size_;
  std::size_t scanned = size;  // what was carried over holds no "\n"
  std::size_t complete = 0;    // the bytes of whole lines
  bool cutting = false;        // dropping the rest of an overlong line
  while (complete == 0 || size < limit) {
    const std::size_t fresh = size;
    const std::size_t got = read_some(data + size, limit - size);
    if (got == 0) {
      complete = size;  // the last line may lack its "\n"
      break;
    }
    size += got;
    if (cutting) {
      const void* newline = std::memchr(data + fresh, '\n', size - fresh);
      if (newline == nullptr) {
        size = fresh;
        continue;
      }
      const auto dropped =
          static_cast<std::size_t>(static_cast<const char*>(newline) - (data + fresh));
      size -= dropped;
      std::memmove(data + fresh, newline, size - fresh);
      cutting = false;
    }
    if (at_start_) {
      if (!settle_byte_order_mark(data, size)) {
        continue;
      }
      scanned = 0;
    }
    const char* last = last_newline(data + scanned, size - scanned);
    scanned = size;
    if (last != nullptr) {
      complete = static_cast<std::size_t>(last - data) + 1;
    } else if (complete == 0 && size == limit) {
      // One line fills the block: what is kept of it tells its answer.
      size = keep_ + 1;
      scanned = size;
      cutting = true;
      continue;
    }
    if (complete > 0 && size < limit && !more_waiting()) {
      break;
    }
  }
  carry_size_ = size - complete;
  std::memcpy(carry_.data(), data + complete, carry_size_);
  block.size = complete;
  return complete > 0;
}

}  // namespace cli
