// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// UTF-8 to code points, as a conforming decoder reads it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Each well-formed sequence (the Unicode standard's table of well-formed
// UTF-8 byte sequences) gives its code point; each maximal subpart of an
// ill-formed sequence gives one U+FFFD.  A maximal subpart is the longest
// start of a well-formed sequence found at that point, or else one byte:
// so C0 80 gives two, E0 80 80 three, and a cut-off E1 80 one.
std::u32string decode_utf8(std::string_view bytes);

// The first of them: what decode_utf8 gives first for `bytes` (not empty),
// and how many bytes it reads.
struct Utf8Sequence {
  char32_t code_point;
  std::size_t length;
};
Utf8Sequence decode_first(std::string_view bytes) noexcept;

}  // namespace cli
