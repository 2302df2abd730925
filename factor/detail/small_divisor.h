// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The divisor search for the numbers that the table of small primes settles
// on its own: those below the square of the first prime past it.  No prime
// test runs there.  Below 2^20 a table gives the least factor; above, after
// 3 and 5, the bit table tells a prime, and only a composite is
// trial-divided, from 7 up to its smallest factor.
#pragma once

#include <cstdint>

#include "factor/detail/divisibility.h"
#include "factor/detail/least_factors.h"
#include "factor/detail/prime_bits.h"
#include "factor/detail/search_bounds.h"
#include "factor/detail/tuning.h"

namespace factor::detail {

static_assert(kSmallBelow <= kPrimeBitsBelow && kSmallBelow < (std::uint64_t{1} << 25U));

struct Division {
  std::uint64_t divisor;
  std::uint64_t quotient;
};

// For a composite n < kSmallBelow without a prime factor below 7: its
// smallest prime factor and n divided by it.
Division divide_composite_small(std::uint32_t n) noexcept;

// For an odd n with 3 <= n < kSmallBelow: its smallest prime factor, and n
// divided by it (1 for a prime).  Inline: it is most of the calls on short
// inputs, and most of it is a look-up or a test or two.
//
// Each factor's quotient is the next call's number, so what counts is how
// soon the quotient is known, and each test that the processor guesses
// wrong delays it: below 2^20 the table's answer goes without a test, and
// above, 3 and 5 are tried by one multiplication each (by the inverse, as
// in small_divisor.cpp), whose product is the quotient.
inline Division divide_small(std::uint64_t n) noexcept {
  const auto n32 = static_cast<std::uint32_t>(n);
  if (n32 < kLeastFactorsBelow) {
    // The answer picked without a branch: for a prime the table says 0.
    const std::uint8_t position = kLeastFactorPosition[n32 / 2];
    const LeastFactor least = kLeastFactor[position];
    const bool prime = position == 0;
    return {prime ? n : least.prime, prime ? 1U : std::uint32_t{n32 * least.inverse}};
  }
  constexpr auto kThree = divisibility_by<std::uint32_t>(3);
  constexpr auto kFive = divisibility_by<std::uint32_t>(5);
  // The table's bit is fetched before it is known to be needed, so that
  // its load overlaps the tests: for a multiple of 3 or 5 it is some other
  // number's bit, and goes unused.
  const bool prime = is_prime_in_table(n32);
  const std::uint32_t third = n32 * kThree.inverse;
  if (third <= kThree.max_quotient) {
    return {3, third};  // 3 itself gives the quotient 1, as a prime should
  }
  const std::uint32_t fifth = n32 * kFive.inverse;
  if (fifth <= kFive.max_quotient) {
    return {5, fifth};
  }
  if (prime) {
    return {n, 1};
  }
  return divide_composite_small(n32);
}

}  // namespace factor::detail
