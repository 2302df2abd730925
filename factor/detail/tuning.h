// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The divisor search's tuning: every size bound, trial depth, curve count,
// curve plan and batch that was chosen by measuring rather than by proof,
// each with what it trades.  Changing one changes only the time of an
// answer, never the answer.  The measurements are in doc/performance.md;
// the bounds that the arithmetic, the tables or the input's type fix are
// in search_bounds.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "factor/detail/search_bounds.h"

namespace factor::detail {

// ---- Small numbers ----------------------------------------------------------

// Below this the table of least factors answers (one byte per odd number,
// 512 KiB, written for this bound by tools/make_least_factors.py): memory
// for a look-up in place of trial division that the processor would have
// to guess its way through.
inline constexpr std::uint32_t kLeastFactorsBelow = std::uint32_t{1} << 20U;

// The second trial table, for a part's least prime, goes from kTrialBound
// to here: below it a part's least prime comes without a prime test or a
// split; a longer table costs more divisions than the splits it saves.
inline constexpr std::uint64_t kMiddleBound = std::uint64_t{1} << 15U;

// ---- Trial division before the prime test -----------------------------------

// Blocks of eight table primes tried before the prime test (4 reach 137):
// more find more factors before the test, and cost every prime the time.
inline constexpr std::size_t kFirstTrialBlocks = 4;
// The same below kDeepTrialBelow (12 reach 509).
inline constexpr std::size_t kFirstTrialBlocksBelowDeep = 12;
// Below this the deeper trial division: a number of these sizes has a
// factor from 139 to 509 often enough that the prime test it spares pays
// for the longer division; from here on nearly every input that reaches it
// is a large prime or a product of two large ones, and it only costs.
inline constexpr std::uint64_t kDeepTrialBelow = std::uint64_t{1} << 58U;

// ---- Splitting a composite --------------------------------------------------

// Below this rho on four sequences splits, above it the curves: rho's
// steps grow with the root of the least prime, the curves' cost much less
// so; from here on two curves side by side split a product of two primes
// sooner than rho's four sequences, and a number with a small factor as
// soon.
inline constexpr std::uint64_t kRhoBelow = std::uint64_t{1} << 36U;

// Rho on four sequences: how many, the steps whose differences share one
// gcd, and Brent's first window.  Lanes fill the multiplier's gaps; a
// longer batch saves gcds and replays more when a batch holds every prime.
inline constexpr std::size_t kRhoLanes = 4;
inline constexpr std::uint64_t kRhoLanesBatch = 32;
inline constexpr std::uint64_t kRhoLanesFirstWindow = 8;
// Rho on one sequence, the fallback after the curves: the same two.
inline constexpr std::uint64_t kRhoBatch = 64;
inline constexpr std::uint64_t kRhoFirstWindow = 1;

// Curves tried before rho on one sequence takes over: the curves have
// failed on no number that the tests have met, and rho finishes any input.
inline constexpr unsigned kMaxCurves = 400;

// ---- The curves -------------------------------------------------------------

// One plan of the curves.  Stage 1 multiplies by every prime power up to
// b1; stage 2 lets the group order have one more prime in (b1, b2], with
// giant steps of giant_step; a gcd after the chains of the primes up to
// checkpoint (0: none) ends a curve that has already found a small factor.
// A larger b1 makes each curve likelier to succeed and dearer.
struct CurvePlan {
  unsigned b1;
  unsigned b2;
  unsigned giant_step;
  unsigned checkpoint;
};

inline constexpr CurvePlan kPlan30 = {30, 600, 60, 0};
// The plans of the pairs of curves up to kCurvePairsUpToBits, one per
// band, each with B2 = 15 B1: for the least prime of a product of two
// primes of 18 to 20, 20 to 22 and 22 to 24 bits.  Larger bounds find more
// per pair and take longer; these take the least time per split.
inline constexpr CurvePlan kPlan35 = {35, 525, 60, 0};
inline constexpr CurvePlan kPlan40 = {40, 600, 60, 0};
inline constexpr CurvePlan kPlan55 = {55, 825, 60, 0};
inline constexpr CurvePlan kPlan70 = {70, 3500, 120, 30};
inline constexpr CurvePlan kPlan85 = {85, 4250, 120, 40};
inline constexpr CurvePlan kPlan125 = {125, 6250, 210, 50};
inline constexpr CurvePlan kPlan165 = {165, 8250, 210, 60};
inline constexpr CurvePlan kPlan205 = {205, 10250, 210, 60};
inline constexpr CurvePlan kPlan250 = {250, 12500, 210, 60};
inline constexpr CurvePlan kPlan300 = {300, 15000, 210, 60};
inline constexpr CurvePlan kPlan400 = {400, 20000, 210, 60};

// Stage 1 multiplies by more factors of the smallest primes than B1
// allows: these curves' orders are divisible by 12, and by higher powers
// of the small primes more often than random numbers are, so the extra
// factors find more than they cost.  Four more 2s and one more 3 at every
// B1; one more 5 and 7 from kExtraPowersFromB1 on, below which they cost
// more than they find.
inline constexpr unsigned kExtraPowersOf2 = 4;
inline constexpr unsigned kExtraPowersOf3 = 1;
inline constexpr unsigned kExtraPowersFromB1 = 100;
inline constexpr unsigned kExtraPowersOf5And7 = 1;

// Runs of curves of one plan, `curves` side by side (two cost little more
// than one, four far less than four one after the other), `times` runs in
// a row, 0 for runs until the curve count is spent.
struct CurveRun {
  CurvePlan plan;
  unsigned curves;
  unsigned times;
};

// Up to this many bits the curves run two at a time throughout, each pair
// with the plan of its band, cheap enough that small factors need nothing
// cheaper first: a pair that succeeds ends the search before two more
// curves would, and at these sizes a pair's setup and gcds cost little
// against its stages.
inline constexpr int kCurvePairsUpToBits = 48;

// The runs for the n of a band of sizes, in order.  Up to
// kCurvePairsUpToBits, pairs of one plan.  Above, most factors are still
// small, so up to 58 bits two cheap curves come first, then two of a
// middle size; then runs of four sized for the largest factor n can
// have, the bound growing after a few unlucky runs so that each curve is
// likelier to succeed and the slowest inputs take less long.  Above 58
// bits, where the slowest inputs are products of two primes near 2^31.5,
// the runs of four start at once (they find the small factors too, and
// spare those products the curves that seldom split them) and soon reach
// the bound that does the most for those products per microsecond: a
// curve's chance is much the same for every such product, so the number
// of runs a product needs is close to geometric, and the slowest of N
// products takes about ln(N) times the cost of one unit of -ln(chance
// that a run fails), which that bound makes least.
inline constexpr std::size_t kMostRunsInABand = 8;
struct CurveBand {
  int up_to_bits;  // the band: n of at most this many bits, above the last
  std::size_t run_count;
  std::array<CurveRun, kMostRunsInABand> runs;
};

inline constexpr std::array<CurveBand, 6> kCurveBands = {{
    {40, 1, {{{kPlan35, 2, 0}}}},
    {44, 1, {{{kPlan40, 2, 0}}}},
    {kCurvePairsUpToBits, 1, {{{kPlan55, 2, 0}}}},
    {56, 4, {{{kPlan30, 2, 1}, {kPlan70, 2, 1}, {kPlan85, 4, 3}, {kPlan125, 4, 0}}}},
    {58,
     8,
     {{{kPlan30, 2, 1},
       {kPlan70, 2, 1},
       {kPlan125, 4, 2},
       {kPlan165, 4, 2},
       {kPlan205, 4, 2},
       {kPlan250, 4, 2},
       {kPlan300, 4, 2},
       {kPlan400, 4, 0}}}},
    {63, 3, {{{kPlan125, 4, 1}, {kPlan205, 4, 1}, {kPlan250, 4, 0}}}},
}};

// ---- What the choices rest on -----------------------------------------------

static_assert(kLeastFactorsBelow < kSmallBelow && kSmallBelow < kBase2PseudoprimesBelow);
static_assert(kBase2PseudoprimesBelow <= kDeepTrialBelow && kRhoBelow <= kDeepTrialBelow &&
              kDeepTrialBelow < kUnreducedProductsBelow);
static_assert(kTrialBound < kMiddleBound && kMiddleBound * kMiddleBound < kRhoBelow);
static_assert(kFirstTrialBlocks <= kFirstTrialBlocksBelowDeep);
// The bands from small to large sizes, the last up to 63 bits; within a
// band, runs of one plan at a time and only the last one open-ended; up
// to kCurvePairsUpToBits, and there a band ends, one open-ended run of
// pairs per band.
constexpr bool curve_bands_are_ordered() {
  bool pairs_end_a_band = false;
  for (std::size_t b = 0; b < kCurveBands.size(); ++b) {
    const CurveBand& band = kCurveBands[b];
    if ((b > 0 && band.up_to_bits <= kCurveBands[b - 1].up_to_bits) || band.run_count == 0 ||
        band.run_count > kMostRunsInABand) {
      return false;
    }
    for (std::size_t r = 0; r < band.run_count; ++r) {
      const CurveRun& run = band.runs[r];
      if (run.curves == 0 || (run.times == 0) != (r + 1 == band.run_count)) {
        return false;
      }
    }
    if (band.up_to_bits <= kCurvePairsUpToBits &&
        (band.run_count != 1 || band.runs[0].curves != 2)) {
      return false;
    }
    pairs_end_a_band = pairs_end_a_band || band.up_to_bits == kCurvePairsUpToBits;
  }
  return pairs_end_a_band && kCurveBands.back().up_to_bits == 63;
}
static_assert(curve_bands_are_ordered());

}  // namespace factor::detail
