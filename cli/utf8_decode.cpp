// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "cli/utf8_decode.h"

#include <cstddef>

namespace cli {

namespace {

// What a lead byte allows: the sequence's length, and the range of its
// second byte, which is narrower than 80..BF after E0 (no overlong form),
// ED (no surrogate), F0 (no overlong form) and F4 (nothing above U+10FFFF).
struct Lead {
  std::size_t length;  // 0: the byte starts no sequence
  unsigned char low;   // second byte's range
  unsigned char high;
  char32_t bits;  // the lead byte's share of the code point
};

Lead lead_of(unsigned char b) {
  if (b >= 0xC2U && b <= 0xDFU) {
    return {2, 0x80U, 0xBFU, b & 0x1FU};
  }
  if (b >= 0xE0U && b <= 0xEFU) {
    const unsigned char low = b == 0xE0U ? 0xA0U : 0x80U;
    const unsigned char high = b == 0xEDU ? 0x9FU : 0xBFU;
    return {3, low, high, b & 0x0FU};
  }
  if (b >= 0xF0U && b <= 0xF4U) {
    const unsigned char low = b == 0xF0U ? 0x90U : 0x80U;
    const unsigned char high = b == 0xF4U ? 0x8FU : 0xBFU;
    return {4, low, high, b & 0x07U};
  }
  return {0, 0, 0, 0};  // 80..C1 and F5..FF
}

}  // namespace

Utf8Sequence decode_first(std::string_view bytes) noexcept {
  const auto b = static_cast<unsigned char>(bytes[0]);
  if (b < 0x80U) {
    return {b, 1};
  }
  const Lead lead = lead_of(b);
  char32_t code_point = lead.bits;
  // The bytes taken so far form the start of a well-formed sequence.
  std::size_t taken = 1;
  while (lead.length > 0 && taken < lead.length && taken < bytes.size()) {
    const auto next = static_cast<unsigned char>(bytes[taken]);
    const unsigned char low = taken == 1 ? lead.low : 0x80U;
    const unsigned char high = taken == 1 ? lead.high : 0xBFU;
    if (next < low || next > high) {
      break;
    }
    code_point = (code_point << 6U) | (next & 0x3FU);
    ++taken;
  }
  return {lead.length > 0 && taken == lead.length ? code_point : kReplacementCharacter, taken};
}

std::u32string decode_utf8(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const Utf8Sequence sequence = decode_first(bytes);
    out.push_back(sequence.code_point);
    bytes.remove_prefix(sequence.length);
  }
  return out;
}

}  // namespace cli
