// Every size bound of the divisor search, each with the reason for it.
// README.md beside this file shows which method each one chooses.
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

// Below this a table of least factors (one byte per odd number, 512 KiB)
// answers without a test the processor would have to guess.
inline constexpr std::uint32_t kLeastFactorsBelow = std::uint32_t{1} << 20U;

// The second trial table, for the least prime of a part, goes on from
// kTrialBound to here: below it the part's least prime is settled without
// a prime test or a split.
inline constexpr std::uint64_t kMiddleBound = std::uint64_t{1} << 15U;

// Below this one strong test to base 2 and a look-up in the list of the
// composites that pass it (every one of them below the bound, 2314 in all)
// settle the prime test.
inline constexpr std::uint64_t kBase2PseudoprimesBelow = std::uint64_t{1} << 32U;

// Below this Pollard's rho splits a composite sooner than the curves:
// from here on two curves side by side split a product of two primes
// sooner than rho's four sequences, and a number with a small factor as
// soon.
inline constexpr std::uint64_t kRhoBelow = std::uint64_t{1} << 36U;

// Below this trial division goes on further before the prime test, to 509
// rather than 137: a number of these sizes has a factor from 139 to 509
// often enough that the prime test it spares pays for the longer division;
// from here on nearly every input that reaches it is a large prime or a
// product of two large ones, and the longer division only costs.
inline constexpr std::uint64_t kDeepTrialBelow = std::uint64_t{1} << 58U;

// Up to this many bits the curves run two at a time, with one small plan
// for the size: a pair that succeeds ends the search before two more
// curves would, and at these sizes a pair's setup and gcds cost little
// against its stages.
inline constexpr int kCurvePairsUpToBits = 48;

// Up to this many bits the curves start with two cheap ones, as most
// factors are small; above, where the slowest inputs are products of two
// primes near 2^31.5, the runs of four start at once.
inline constexpr int kCheapCurvesUpToBits = 58;
static_assert(kCurvePairsUpToBits < kCheapCurvesUpToBits);

// Below this a product of two values below 4n stays within REDC's range
// (16n^2 <= n * 2^64), so the curves and rho leave products unreduced too.
inline constexpr std::uint64_t kUnreducedProductsBelow = std::uint64_t{1} << 60U;

// Below this a product of two values below 2n stays within REDC's range
// (4n^2 < n * 2^64), so sums and differences that go into a product are
// left unreduced; from here to kSearchBelow they are balanced values.
inline constexpr std::uint64_t kUnreducedSumsBelow = std::uint64_t{1} << 62U;

static_assert(kLeastFactorsBelow < kSmallBelow && kSmallBelow < kBase2PseudoprimesBelow);
static_assert(kBase2PseudoprimesBelow <= kRhoBelow && kRhoBelow <= kDeepTrialBelow);
static_assert(kTrialBound < kMiddleBound && kMiddleBound * kMiddleBound < kRhoBelow);
static_assert(kDeepTrialBelow < kUnreducedProductsBelow &&
              kUnreducedProductsBelow < kUnreducedSumsBelow && kUnreducedSumsBelow < kSearchBelow);

}  // namespace factor::detail
