// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The size bounds of the divisor search that its arithmetic, its tables
// or its input's type fix, each with the reason for it; the bounds chosen
// by measuring are in tuning.h.  README.md beside this file shows which
// method each one chooses.
#pragma once

#include <cstdint>

namespace factor::detail {

// The search takes odd numbers below this: mnogitel's Int64 argument.  The
// Montgomery arithmetic and the modular inverse rely on it (a sum of two
// residues fits 64 bits, a difference of two fits a signed 64-bit number).
inline constexpr std::uint64_t kSearchBelow = std::uint64_t{1} << 63U;

// The first prime past the trial table (the odd primes 3 to 4133): a
// number that the table leaves without a divisor has every prime factor at
// or above it.
inline constexpr std::uint64_t kTrialBound = 4139;

// Below kTrialBound^2 a number without a table prime is prime, so the
// table alone settles it and no prime test runs.
inline constexpr std::uint64_t kSmallBelow = kTrialBound * kTrialBound;

// Below this one strong test to base 2 and a look-up in the list of the
// composites that pass it (every one of them below the bound, 23270 in all)
// settle the prime test.
inline constexpr std::uint64_t kBase2PseudoprimesBelow = std::uint64_t{1} << 40U;

// Below this a product of two values below 4n stays within REDC's range
// (16n^2 <= n * 2^64), so the curves and rho leave products unreduced too.
inline constexpr std::uint64_t kUnreducedProductsBelow = std::uint64_t{1} << 60U;

// Below this a product of two values below 2n stays within REDC's range
// (4n^2 < n * 2^64), so sums and differences that go into a product are
// left unreduced; from here to kSearchBelow they are balanced values.
inline constexpr std::uint64_t kUnreducedSumsBelow = std::uint64_t{1} << 62U;

static_assert(kSmallBelow < kBase2PseudoprimesBelow &&
              kBase2PseudoprimesBelow < kUnreducedProductsBelow);
static_assert(kUnreducedProductsBelow < kUnreducedSumsBelow && kUnreducedSumsBelow < kSearchBelow);

}  // namespace factor::detail
