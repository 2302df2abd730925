// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// tools/make_base2_pseudoprimes.cpp found every odd composite below 2^40
// that passes the strong test to base 2, by a sieve of its own and that
// test.  Below 2^40 a strong probable prime to base 2 is therefore prime
// exactly when it is not in that list: one round of Miller-Rabin and a
// look-up settle it, without the Lucas half of the Baillie-PSW test.
#include "factor/detail/base2_pseudoprimes.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace factor::detail {

namespace {

constexpr std::array<std::uint64_t, 23270> kPseudoprimes = {
#include "base2_pseudoprimes_table.inc"
};
// The first and the last: a shorter list would end in zeros.
static_assert(kPseudoprimes.front() == 2047U && kPseudoprimes.back() == 1099510579201U);

// Nearly every look-up is of a prime, which the list does not hold, and a
// search of the list would wait for memory at most of its steps.  So a bit
// per hash of n, set for the hash of each member, answers most of them
// from one word of a table small enough to stay in the cache; the search
// runs only where the bit is set.
constexpr unsigned kFilterBits = 19;
constexpr std::size_t filter_slot(std::uint64_t n) {
  // Fibonacci hashing: the top bits of n times 2^64 / golden ratio.
  return static_cast<std::size_t>((n * 0x9E3779B97F4A7C15U) >> (64U - kFilterBits));
}
using Filter = std::array<std::uint64_t, (std::size_t{1} << kFilterBits) / 64>;
constexpr Filter make_filter() {
  Filter filter{};
  for (const std::uint64_t n : kPseudoprimes) {
    const std::size_t slot = filter_slot(n);
    filter[slot / 64] |= std::uint64_t{1} << (slot % 64);
  }
  return filter;
}
constexpr auto kFilter = make_filter();

}  // namespace

bool is_base2_strong_pseudoprime(std::uint64_t n) noexcept {
  if (n >= kBase2PseudoprimesBelow) {
    return false;
  }
  const std::size_t slot = filter_slot(n);
  return ((kFilter[slot / 64] >> (slot % 64)) & 1U) != 0 &&
         std::binary_search(kPseudoprimes.begin(), kPseudoprimes.end(), n);
}

}  // namespace factor::detail
