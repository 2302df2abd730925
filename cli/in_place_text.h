// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// A text that keeps short contents in the object itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace cli {

// Writing a text of up to kRoom bytes copies it into the object: no
// allocation, and no more work than the copy.  A longer text goes to the
// heap.  Every text of the factor command fits: 19 characters of input
// (a line of the batch tool is cut to 128 bytes), 125 of output with room
// for one more factor, 18 of message.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): local_, on purpose
class InPlaceText {
 public:
  static constexpr std::size_t kRoom = 160;

  // Leaves local_ uninitialized, on purpose: see there.
  InPlaceText() = default;  // NOLINT(cppcoreguidelines-pro-type-member-init)
  InPlaceText(const InPlaceText&) = delete;
  InPlaceText& operator=(const InPlaceText&) = delete;
  InPlaceText(InPlaceText&&) = delete;
  InPlaceText& operator=(InPlaceText&&) = delete;
  ~InPlaceText() = default;

  [[nodiscard]] std::string_view view() const noexcept { return {data_, size_}; }

  // The contents become `text`.  A text that is this object's own (a view
  // it gave) stays where it is; no other text may lie inside this object.
  void assign(std::string_view text) {
    if (is_own(text)) {
      size_ = text.size();
      return;
    }
    char* out = make_room(text.size());
    copy(out, text);
  }

  // Room for `more` bytes after a copy of `first`: the contents become
  // `first` and `more` bytes to be written, and the result is where they
  // go.  A first part that is this object's own text (a view it gave)
  // stays where it is, so that appending copies only what is new; no other
  // text may lie inside this object.
  char* room_after(std::string_view first, std::size_t more) {
    const std::size_t total = first.size() + more;
    if (is_own(first) && (data_ != local_.data() || total <= kRoom)) {
      char* out = data_ == local_.data() ? local_.data() : on_heap(total);  // keeps what is there
      data_ = out;
      size_ = total;
      return out + first.size();
    }
    return copy(make_room(total), first);
  }

 private:
  // Room for `size` bytes, in place or on the heap; the old contents go.
  char* make_room(std::size_t size) {
    size_ = size;
    data_ = size <= kRoom ? local_.data() : on_heap(size);
    return data_;
  }
  char* on_heap(std::size_t size);  // the heap text, resized: what it held stays

  // Whether `text` is this object's own text or the start of it.
  [[nodiscard]] bool is_own(std::string_view text) const noexcept {
    return text.data() == data_ && text.size() <= size_;
  }

  // The texts are mostly a few bytes long, too short for a call of
  // memcpy to pay: up to 16 bytes go as two loads and two stores of a
  // fixed size that cover the text from both ends (overlapping in the
  // middle), each of which the compiler turns into one instruction.
  static char* copy(char* out, std::string_view text) noexcept {
    const char* in = text.data();
    const std::size_t size = text.size();
    if (size >= 8) {
      if (size > 16) {
        std::memcpy(out, in, size);
      } else {
        copy_ends<8>(out, in, size);
      }
    } else if (size >= 4) {
      copy_ends<4>(out, in, size);
    } else if (size >= 2) {
      copy_ends<2>(out, in, size);
    } else if (size == 1) {
      *out = *in;
    }
    return out + size;
  }

  // Bytes [0, N) and [size - N, size), for N <= size <= 2N.
  template <std::size_t N>
  static void copy_ends(char* out, const char* in, std::size_t size) noexcept {
    std::array<char, N> head;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    std::array<char, N> tail;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    std::memcpy(head.data(), in, N);
    std::memcpy(tail.data(), in + size - N, N);
    std::memcpy(out, head.data(), N);
    std::memcpy(out + size - N, tail.data(), N);
  }

  // Left uninitialized: only the first size_ bytes, always written before
  // they are read, count.
  std::array<char, kRoom> local_;  // NOLINT(cppcoreguidelines-pro-type-member-init)
  std::string heap_;
  char* data_ = local_.data();
  std::size_t size_ = 0;
};

}  // namespace cli
