// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// tools/make_base2_pseudoprimes.cpp tested every odd number below 2^32 to
// base 2 and kept the composites that pass, by a sieve of its own: 2314 of
// them.  Below 2^32 a strong probable prime to base 2 is therefore prime
// exactly when it is not in that list: one round of Miller-Rabin and a
// look-up settle it, without the Lucas half of the Baillie-PSW test.
#include "factor/detail/base2_pseudoprimes.h"

#include <algorithm>
#include <array>

namespace factor::detail {

namespace {

constexpr std::array<std::uint32_t, 2314> kPseudoprimes = {
#include "base2_pseudoprimes_table.inc"
};
// The first and the last: a shorter list would end in zeros.
static_assert(kPseudoprimes.front() == 2047U && kPseudoprimes.back() == 4294901761U);

}  // namespace

bool is_base2_strong_pseudoprime(std::uint64_t n) noexcept {
  return n < kBase2PseudoprimesBelow &&
         std::binary_search(kPseudoprimes.begin(), kPseudoprimes.end(),
                            static_cast<std::uint32_t>(n));
}

}  // namespace factor::detail
