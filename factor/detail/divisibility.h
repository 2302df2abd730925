// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Divisibility by multiplication, and the one builder of its data.
//
// For an odd p with inverse p' modulo 2^w, p divides a w-bit n exactly
// when n * p' mod 2^w <= (2^w - 1) / p.  The map n -> n * p' is a
// bijection of the w-bit numbers that takes the multiples k*p
// (k <= (2^w - 1) / p) to k itself, so every other n lands above that
// bound, and for a multiple the product is the quotient n / p.  One
// multiplication and one comparison replace a division.
#pragma once

#include <cstdint>

#include "factor/detail/inverse.h"

namespace factor::detail {

template <class Word>
struct Divisibility {
  Word inverse;       // p^-1 mod 2^w
  Word max_quotient;  // (2^w - 1) / p
};

// For an odd p, in words of 32 or 64 bits: the inverse modulo 2^32 is the
// low half of the one modulo 2^64.
template <class Word>
constexpr Divisibility<Word> divisibility_by(std::uint64_t odd_p) noexcept {
  constexpr Word kLargest = static_cast<Word>(~Word{0});
  return {static_cast<Word>(inverse_mod_2_64(odd_p)), static_cast<Word>(kLargest / odd_p)};
}

}  // namespace factor::detail
