// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "factor/detail/smallest_prime_factor.h"

#include <algorithm>
#include <cassert>

#include "factor/detail/ecm.h"
#include "factor/detail/inverse.h"
#include "factor/detail/perfect_power.h"
#include "factor/detail/pollard_rho.h"
#include "factor/detail/pollard_rho_lanes.h"
#include "factor/detail/primality.h"
#include "factor/detail/search_bounds.h"
#include "factor/detail/small_divisor.h"
#include "factor/detail/trial_division.h"
#include "factor/detail/tuning.h"

namespace factor::detail {

namespace {

// A proper divisor of the odd composite c: rho on four sequences below
// kRhoBelow, and the curves above, with rho on one sequence after
// kMaxCurves of them (tuning.h).
std::uint64_t find_divisor(std::uint64_t c) noexcept {
  if (c >= kRhoBelow) {
    const std::uint64_t g = find_divisor_ecm(c, kMaxCurves);
    if (g != 0U) {
      return g;
    }
  }
  if (c < kRhoBelow) {
    return find_divisor_rho_lanes(c);
  }
  return find_divisor_rho(c);
}

// Below, every number has no prime factor below kTrialBound, and each
// function gives the least prime factor of its number when that lies below
// `bound`, and `bound` otherwise.  Only the least prime counts, so a part
// that could hold nothing below the least prime already found is left
// alone: that saves splitting the large cofactor, which the next call
// splits anyway.

std::uint64_t least_prime_below(std::uint64_t n, std::uint64_t bound) noexcept;

// For an odd composite c.  A prime power is taken apart by its root: with
// every prime at least kTrialBound > 2^12, the exponent is at most 5, and
// squares, cubes and fifth powers cover them all (a fourth power is a
// square), and a cube or fifth power is at least that power of kTrialBound.
// The curves and rho then see no prime powers.  Anything else is
// split into two parts, and the smaller part is searched first, since it
// holds the least prime more often.  Every part is at least kTrialBound,
// so the recursion is at most log(c) / log(kTrialBound) < 6 deep.
std::uint64_t least_prime_of_composite(std::uint64_t c, std::uint64_t bound) noexcept {
  constexpr std::uint64_t kSmallestCube = kTrialBound * kTrialBound * kTrialBound;
  constexpr std::uint64_t kSmallestFifthPower = kSmallestCube * kTrialBound * kTrialBound;
  for (const unsigned power : {2U, 3U, 5U}) {
    if ((power == 3 && c < kSmallestCube) || (power == 5 && c < kSmallestFifthPower)) {
      break;
    }
    const std::uint64_t root = power == 2   ? integer_sqrt(c)
                               : power == 3 ? integer_cbrt(c)
                                            : integer_fifth_root(c);
    std::uint64_t check = 1;
    for (unsigned i = 0; i < power; ++i) {
      check *= root;  // root^power <= c: no overflow
    }
    if (check == c) {
      return least_prime_below(root, bound);
    }
  }
  const std::uint64_t divisor = find_divisor(c);
  const std::uint64_t cofactor = exact_quotient(c, divisor);
  const std::uint64_t smaller = std::min(divisor, cofactor);
  const std::uint64_t larger = std::max(divisor, cofactor);
  return least_prime_below(larger, least_prime_below(smaller, bound));
}

// For any odd n > 1.  A number below kSmallBelow, the square of
// kTrialBound, is prime, as it has no factor below its root.  Below
// kMiddleBound the second trial table answers at once, prime test or not:
// a number with no prime below the bound has its least prime at or above
// it.
std::uint64_t least_prime_below(std::uint64_t n, std::uint64_t bound) noexcept {
  if (bound <= kTrialBound) {
    return bound;
  }
  if (n < kSmallBelow) {
    return std::min(n, bound);
  }
  if (bound <= kMiddleBound) {
    const std::uint64_t p = middle_prime_divisor(n, bound);
    return p != 0U ? p : bound;
  }
  if (is_prime_without_small_factors(n)) {
    return std::min(n, bound);
  }
  return least_prime_of_composite(n, bound);
}

}  // namespace

std::uint64_t smallest_prime_factor(std::uint64_t n) noexcept {
  assert((n & 1U) != 0U && n >= kSmallBelow && n < kSearchBelow);
  // A few small primes, then the prime test, which pays off sooner than
  // the rest of the table; then the rest of the table for a composite.
  // Below kDeepTrialBelow the prime test costs less against the rest of
  // the search, and the first blocks reach further.
  const std::size_t first = n < kDeepTrialBelow ? kFirstTrialBlocksBelowDeep : kFirstTrialBlocks;
  TrialResult t = trial_divide(n, 0, first);
  if (t.kind == TrialResult::kUnknown) {
    if (is_prime_without_small_factors(n)) {
      return n;
    }
    t = trial_divide(n, first, kTrialBlocks);
  }
  if (t.kind != TrialResult::kUnknown) {
    return t.divisor;
  }
  // Each call starts afresh: nothing found here is kept for the
  // cofactor's call, so the search depends on its argument alone.
  return least_prime_of_composite(n, ~std::uint64_t{0});
}

}  // namespace factor::detail
