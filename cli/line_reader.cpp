#include "line_reader.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "standard_streams.h"

namespace cli {

namespace {
constexpr std::size_t kBlockSize = 1U << 16U;
}

LineReader::LineReader(int fd, std::size_t keep) : fd_(fd), keep_(keep), buffer_(kBlockSize) {}

bool LineReader::read_more() {
  while (!eof_) {
    const std::ptrdiff_t got = read_input(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (got > 0) {
      end_ += static_cast<std::size_t>(got);
      return true;
    }
    if (got == 0) {
      eof_ = true;
    } else if (errno != EINTR) {
      failed_ = true;
      error_ = errno;
      eof_ = true;
    }
  }
  return false;
}

bool LineReader::fill() {
  begin_ = 0;
  end_ = 0;
  return read_more();
}

void LineReader::skip_byte_order_mark() {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  // A pipe may hand the mark over a byte at a time.
  while (end_ < kMark.size() && read_more()) {
  }
  if (std::string_view(buffer_.data(), end_).substr(0, kMark.size()) == kMark) {
    begin_ = kMark.size();
  }
}

bool LineReader::next(std::string& line) {
  if (at_start_) {
    at_start_ = false;
    skip_byte_order_mark();
  }
  line.clear();
  bool any = false;     // something of this line was read, even a lone "\n"
  bool cut = false;     // the line was longer than keep_
  for (;;) {
    if (begin_ == end_ && !fill()) {
      break;
    }
    any = true;
    const char* start = buffer_.data() + begin_;
    const std::size_t available = end_ - begin_;
    const void* newline = std::memchr(start, '\n', available);
    const std::size_t length =
        newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - start)
                           : available;
    if (!cut) {
      // Keep one byte more than asked, so that a "\r" at the cut is not
      // mistaken for the end of a short line.
      const std::size_t room = keep_ + 1 - line.size();
      line.append(start, length < room ? length : room);
      cut = line.size() > keep_;
    }
    begin_ += length;
    if (newline != nullptr) {
      ++begin_;
      break;
    }
  }
  if (!any) {
    return false;
  }
  if (cut) {
    line.resize(keep_);
  } else if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  return true;
}

}  // namespace cli
