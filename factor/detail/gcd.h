// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Greatest common divisor with an odd number, by the binary method.
#pragma once

#include <cassert>
#include <cstdint>

namespace factor::detail {

// gcd(a, m) for an odd m, both below 2^63, as every held value of the
// search is.  Stein's binary method: powers of 2 in a never divide m, so
// they are dropped; then the larger of two odd numbers is replaced by
// their difference, which keeps the gcd and halves at least once per
// round, so the loop ends within 126 rounds.  The difference's factors of
// 2 are counted on a - b whichever is larger, since a number and its
// negative modulo 2^64 end in the same zero bits; so the count does not
// wait for the comparison.  Every choice is made without a branch: the
// rounds' comparisons are as good as random, and a mispredicted branch in
// each round would cost more than the round.  a - b fits a signed 64-bit
// number, whose sign bit, spread into a mask, picks the smaller of the two
// and turns the difference into |a - b|.
inline std::uint64_t gcd_with_odd(std::uint64_t a, std::uint64_t odd_m) noexcept {
  assert(((a | odd_m) >> 63U) == 0U && (odd_m & 1U) != 0U);
  if (a == 0U) {
    return odd_m;
  }
  std::uint64_t b = odd_m;
  a >>= __builtin_ctzll(a);
  while (a != b) {
    const std::uint64_t difference = a - b;
    const int twos = __builtin_ctzll(difference);  // a != b: not 0
    const auto negative = static_cast<std::uint64_t>(static_cast<std::int64_t>(difference) >> 63);
    b = (a & negative) | (b & ~negative);
    a = ((difference ^ negative) - negative) >> twos;
  }
  return a;
}

}  // namespace factor::detail
