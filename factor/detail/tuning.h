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
// The same below kRhoBelow, where the prime test costs less and the
// divisions pay off further (12 reach 509).
inline constexpr std::size_t kFirstTrialBlocksBelowRho = 12;

// ---- Splitting a composite --------------------------------------------------

// Below this rho on four sequences splits, above it the curves: rho's
// steps grow with the root of the least prime, the curves' cost much less
// so.  It also sets the trial depth above.
inline constexpr std::uint64_t kRhoBelow = std::uint64_t{1} << 40U;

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
inline constexpr CurvePlan kPlan50 = {50, 2500, 60, 0};
inline constexpr CurvePlan kPlan70 = {70, 3500, 120, 30};
inline constexpr CurvePlan kPlan85 = {85, 4250, 120, 40};
inline constexpr CurvePlan kPlan125 = {125, 6250, 210, 50};
inline constexpr CurvePlan kPlan165 = {165, 8250, 210, 60};
inline constexpr CurvePlan kPlan205 = {205, 10250, 210, 60};
inline constexpr CurvePlan kPlan250 = {250, 12500, 210, 60};
inline constexpr CurvePlan kPlan300 = {300, 15000, 210, 60};
inline constexpr CurvePlan kPlan400 = {400, 20000, 210, 60};

// From this B1 on stage 1 multiplies by four more factors of 2 and one
// more of 3, 5 and 7 than B1 allows: these curves' orders are divisible by
// 12, and by higher powers of the small primes more often than random
// numbers are; below it the extra factors cost more than they find.
inline constexpr unsigned kExtraPowersFromB1 = 100;
inline constexpr unsigned kExtraPowersOf2 = 4;
inline constexpr unsigned kExtraPowersOf3To7 = 1;

// Runs of curves of one plan, `curves` side by side (two cost little more
// than one, four far less than four one after the other), `times` runs in
// a row, 0 for runs until the curve count is spent.
struct CurveRun {
  CurvePlan plan;
  unsigned curves;
  unsigned times;
};

// The runs for the n of a band of sizes, in order.  Most factors are
// small, so up to 58 bits two cheap curves come first, and from 47 bits two
// of a middle size; then runs of four sized for the largest factor n can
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

inline constexpr std::array<CurveBand, 5> kCurveBands = {{
    {46, 2, {{{kPlan30, 2, 1}, {kPlan50, 4, 0}}}},
    {48, 3, {{{kPlan30, 2, 1}, {kPlan70, 2, 1}, {kPlan50, 4, 0}}}},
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
static_assert(kBase2PseudoprimesBelow <= kRhoBelow && kRhoBelow < kUnreducedProductsBelow);
static_assert(kTrialBound < kMiddleBound && kMiddleBound * kMiddleBound < kRhoBelow);
static_assert(kFirstTrialBlocks <= kFirstTrialBlocksBelowRho);
// The bands from small to large sizes, the last up to 63 bits; within a
// band, runs of one plan at a time and only the last one open-ended.
constexpr bool curve_bands_are_ordered() {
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
  }
  return kCurveBands.back().up_to_bits == 63;
}
static_assert(curve_bands_are_ordered());

}  // namespace factor::detail
