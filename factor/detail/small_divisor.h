// The divisor search for the numbers that the table of small primes settles
// on its own: those below the square of the first prime past it.  No prime
// test runs there.  The residue modulo 30 tells a multiple of 3 or 5 at
// once; for the rest, the bit table tells a prime, and only a composite is
// trial-divided, from 7 up to its smallest factor.
#pragma once

#include <array>
#include <cstdint>

#include "inverse.h"
#include "prime_bits.h"
#include "trial_division.h"

namespace factor::detail {

inline constexpr std::uint64_t kSmallBelow = kTrialBound * kTrialBound;
static_assert(kSmallBelow <= kPrimeBitsBelow && kSmallBelow < (std::uint64_t{1} << 25U));

struct Division {
  std::uint64_t divisor;
  std::uint64_t quotient;
};

// For a composite n < kSmallBelow without a prime factor below 7: its
// smallest prime factor and n divided by it.
Division divide_composite_small(std::uint32_t n) noexcept;

// The smallest factor of an odd number whose residue modulo 30 is r, when
// that residue alone tells it: 3 or 5, with its inverse modulo 2^32 for
// the quotient (factor 0 for a residue prime to 30).
struct ResidueFactor {
  std::uint32_t factor;
  std::uint32_t inverse;
};

inline constexpr std::array<ResidueFactor, 30> kResidueFactor = [] {
  std::array<ResidueFactor, 30> table{};
  for (unsigned r = 0; r < 30; ++r) {
    const std::uint32_t f = r % 3 == 0 ? 3 : r % 5 == 0 ? 5 : 0;
    table[r] = {f, f == 0 ? 0 : static_cast<std::uint32_t>(inverse_mod_2_64(f))};
  }
  return table;
}();

// For an odd n with 3 <= n < kSmallBelow: its smallest prime factor, and n
// divided by it (1 for a prime).  Inline: it is most of the calls on short
// inputs, and most of it is a look-up or two.
inline Division divide_small(std::uint64_t n) noexcept {
  const auto n32 = static_cast<std::uint32_t>(n);
  const ResidueFactor small = kResidueFactor[n32 % 30U];
  // The table's bit is fetched before the residue is known to need it,
  // so that its load overlaps the test: for a multiple of 3 or 5 it is some
  // other number's bit, and goes unused.
  const bool prime = is_prime_in_table(n32);
  if (small.factor != 0U) {
    // 3 or 5 itself gives the quotient 1, as a prime should; the product
    // is the exact quotient because it is below 2^32.
    return {small.factor, std::uint32_t{n32 * small.inverse}};
  }
  if (prime) {
    return {n, 1};
  }
  return divide_composite_small(n32);
}

}  // namespace factor::detail
