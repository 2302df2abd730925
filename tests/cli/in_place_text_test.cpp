// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The batch tool's texts kept in place: what was written reads back, also
// where it grows onto itself, in the object and on the heap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "cli/in_place_text.h"

namespace {

using cli::InPlaceText;

// Writes `second` into the room after `first`, as the factor command joins
// a factor: more room than it fills, with the rest scribbled over.
void join(InPlaceText& text, std::string_view first, std::string_view second, std::size_t room) {
  char* out = text.room_after(first, room);
  std::fill_n(out, room, '#');
  std::copy(second.begin(), second.end(), out);
  text.assign(std::string_view(out - first.size(), first.size() + second.size()));
}

// Every length up to past the room in place, so that each way of copying
// (the short ones, memcpy, the heap) is taken, and texts that shrink and
// grow again in the same object.
TEST(InPlaceText, HoldsWhatWasWrittenAtEveryLength) {
  InPlaceText text;
  std::string source;
  for (std::size_t size = 0; size <= InPlaceText::kRoom + 40; ++size) {
    source.push_back(static_cast<char>('a' + size % 26));
    const std::string_view part(source.data(), size);
    text.assign(part);
    EXPECT_EQ(text.view(), part);
    text.assign("1");
    EXPECT_EQ(text.view(), "1");
    join(text, part, "," + std::string(part), size + 1);
    EXPECT_EQ(text.view(), std::string(part) + "," + std::string(part));
  }
  join(text, "", "", 0);
  EXPECT_EQ(text.view(), "");
}

// Joining onto the object's own text, as the factor command does with the
// batch tool's output field: the text grows in place, also past the room
// in the object into the heap and on there, and a write of its own view,
// or of its own start, keeps it.
TEST(InPlaceText, AppendsOntoItsOwnText) {
  InPlaceText text;
  text.assign("1");
  std::string expected = "1";
  for (int i = 0; i < 100; ++i) {
    const std::string factor = "," + std::to_string(i * 37);
    join(text, text.view(), factor, 30);
    expected += factor;
    ASSERT_EQ(text.view(), expected) << i;
    text.assign(text.view());
    ASSERT_EQ(text.view(), expected) << i;
  }
  EXPECT_GT(expected.size(), InPlaceText::kRoom);
  text.assign(text.view().substr(0, 3));
  EXPECT_EQ(text.view(), expected.substr(0, 3));

  const std::string other = "1,2";
  join(text, other, "3", 1);
  EXPECT_EQ(text.view(), "1,23");
}

}  // namespace
