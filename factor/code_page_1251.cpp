// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "factor/code_page_1251.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

namespace factor {

namespace {

// The characters of the bytes 0x80 to 0xFF, from the code page's published
// mapping; 0x98, undefined there, as U+0098.
constexpr std::array<char16_t, 128> kUpperHalf = {
    // 0x80
    u'\u0402',
    u'\u0403',
    u'\u201A',
    u'\u0453',
    u'\u201E',
    u'\u2026',
    u'\u2020',
    u'\u2021',
    u'\u20AC',
    u'\u2030',
    u'\u0409',
    u'\u2039',
    u'\u040A',
    u'\u040C',
    u'\u040B',
    u'\u040F',
    // 0x90
    u'\u0452',
    u'\u2018',
    u'\u2019',
    u'\u201C',
    u'\u201D',
    u'\u2022',
    u'\u2013',
    u'\u2014',
    u'\u0098',
    u'\u2122',
    u'\u0459',
    u'\u203A',
    u'\u045A',
    u'\u045C',
    u'\u045B',
    u'\u045F',
    // 0xA0
    u'\u00A0',
    u'\u040E',
    u'\u045E',
    u'\u0408',
    u'\u00A4',
    u'\u0490',
    u'\u00A6',
    u'\u00A7',
    u'\u0401',
    u'\u00A9',
    u'\u0404',
    u'\u00AB',
    u'\u00AC',
    u'\u00AD',
    u'\u00AE',
    u'\u0407',
    // 0xB0
    u'\u00B0',
    u'\u00B1',
    u'\u0406',
    u'\u0456',
    u'\u0491',
    u'\u00B5',
    u'\u00B6',
    u'\u00B7',
    u'\u0451',
    u'\u2116',
    u'\u0454',
    u'\u00BB',
    u'\u0458',
    u'\u0405',
    u'\u0455',
    u'\u0457',
    // 0xC0
    u'\u0410',
    u'\u0411',
    u'\u0412',
    u'\u0413',
    u'\u0414',
    u'\u0415',
    u'\u0416',
    u'\u0417',
    u'\u0418',
    u'\u0419',
    u'\u041A',
    u'\u041B',
    u'\u041C',
    u'\u041D',
    u'\u041E',
    u'\u041F',
    // 0xD0
    u'\u0420',
    u'\u0421',
    u'\u0422',
    u'\u0423',
    u'\u0424',
    u'\u0425',
    u'\u0426',
    u'\u0427',
    u'\u0428',
    u'\u0429',
    u'\u042A',
    u'\u042B',
    u'\u042C',
    u'\u042D',
    u'\u042E',
    u'\u042F',
    // 0xE0
    u'\u0430',
    u'\u0431',
    u'\u0432',
    u'\u0433',
    u'\u0434',
    u'\u0435',
    u'\u0436',
    u'\u0437',
    u'\u0438',
    u'\u0439',
    u'\u043A',
    u'\u043B',
    u'\u043C',
    u'\u043D',
    u'\u043E',
    u'\u043F',
    // 0xF0
    u'\u0440',
    u'\u0441',
    u'\u0442',
    u'\u0443',
    u'\u0444',
    u'\u0445',
    u'\u0446',
    u'\u0447',
    u'\u0448',
    u'\u0449',
    u'\u044A',
    u'\u044B',
    u'\u044C',
    u'\u044D',
    u'\u044E',
    u'\u044F',
};

// From 0xC0 on the bytes hold the 64 letters from U+0410 in order.
constexpr unsigned char kFirstLetterByte = 0xC0;
constexpr char32_t kFirstLetter = 0x0410;
constexpr char32_t kLetters = 64;

struct ByteOf {
  char16_t character;
  unsigned char byte;
};

// The bytes 0x80 to 0xBF by their characters, for a binary search.
constexpr std::array<ByteOf, 64> by_character() {
  std::array<ByteOf, 64> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = {kUpperHalf[i], static_cast<unsigned char>(0x80U + i)};
  }
  std::sort(bytes.begin(), bytes.end(),
            [](const ByteOf& a, const ByteOf& b) { return a.character < b.character; });
  return bytes;
}

constexpr std::array<ByteOf, 64> kByCharacter = by_character();

constexpr bool letters_in_order() {
  for (char32_t i = 0; i < kLetters; ++i) {
    if (kUpperHalf[kFirstLetterByte - 0x80U + i] != kFirstLetter + i) {
      return false;
    }
  }
  return true;
}
static_assert(letters_in_order());
// No character has two bytes.
static_assert(std::adjacent_find(kByCharacter.begin(), kByCharacter.end(),
                                 [](const ByteOf& a, const ByteOf& b) {
                                   return a.character == b.character;
                                 }) == kByCharacter.end());

}  // namespace

char32_t cp1251_character(unsigned char byte) noexcept {
  return byte < 0x80U ? char32_t{byte} : char32_t{kUpperHalf[byte - 0x80U]};
}

unsigned char cp1251_byte(char32_t character) noexcept {
  if (character < 0x80U) {
    return static_cast<unsigned char>(character);
  }
  if (character - kFirstLetter < kLetters) {
    return static_cast<unsigned char>(kFirstLetterByte + (character - kFirstLetter));
  }
  const auto* found =
      std::lower_bound(kByCharacter.begin(), kByCharacter.end(), character,
                       [](const ByteOf& entry, char32_t c) { return entry.character < c; });
  return found != kByCharacter.end() && found->character == character
             ? found->byte
             : static_cast<unsigned char>('?');
}

}  // namespace factor
