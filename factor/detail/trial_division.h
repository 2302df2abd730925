// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Trial division by the small odd primes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "factor/detail/search_bounds.h"
#include "factor/detail/tuning.h"

namespace factor::detail {

// The primes are taken in blocks of this many.
inline constexpr std::size_t kTrialBlock = 8;
// The table holds the odd primes of this many blocks, 3 to 4133, the
// primes below kTrialBound.
inline constexpr std::size_t kTrialBlocks = 71;
static_assert(kFirstTrialBlocksBelowDeep <= kTrialBlocks);

struct TrialResult {
  enum Kind { kDivisor, kPrime, kUnknown } kind;
  std::uint64_t divisor;  // with kDivisor: the smallest prime factor
};

// Trial division of an odd n > 1 by the primes of blocks [first, last), in
// increasing order, from the first of them.  Gives the first prime that
// divides n (kDivisor); kPrime when none does and the primes tried have
// reached the square root of n, so that n is prime; kUnknown otherwise.
// Blocks before `first` must already have been tried.
TrialResult trial_divide(std::uint64_t n, std::size_t first, std::size_t last) noexcept;

// Below this the table's primes are tried in 32-bit lanes, eight or four
// to a vector (trial_division.cpp), and above it by 64-bit products.
inline constexpr std::uint64_t kFoldedBelow = std::uint64_t{1} << 46U;

// The ways of trial division below kFoldedBelow: trial_divide takes AVX2
// where the processor has it and SSE2 otherwise, and the plain 64-bit loop
// where neither is built (FACTORIZER_PORTABLE); the tests run each.
enum class TrialLanes { kWide, kSse2, kAvx2 };
bool trial_lanes_available(TrialLanes lanes) noexcept;
// trial_divide with these lanes below kFoldedBelow, the 64-bit loop above.
TrialResult trial_divide_with(TrialLanes lanes, std::uint64_t n, std::size_t first,
                              std::size_t last) noexcept;

// A second table goes on from kTrialBound to kMiddleBound, for numbers
// already known to have no prime factor below kTrialBound.

// The least prime p in [kTrialBound, below) that divides n, or 0 when there
// is none; below <= kMiddleBound.
std::uint64_t middle_prime_divisor(std::uint64_t n, std::uint64_t below) noexcept;

}  // namespace factor::detail
