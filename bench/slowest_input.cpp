// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// slowest_input [COUNT [SEED]]: times the divisor search for every factor of each
// of many inputs of 19 characters, the best of three runs each, and reports
// the slowest; the slowest few are timed again, the best of fifty, so that
// a busy moment of the machine does not pass for a slow input.  The pool:
// the benchmark's sets; products of two primes both in [2^31.4, 2^31.6]
// (below 2^63), the hardest kind for the curves, drawn by SEED (default
// 3037; another seed gives a fresh set); and the slowest inputs met so far.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/sets.h"
#include "factor/mnogitel.h"

namespace {

// Every factor of n, as the factor command asks for them.
void factor_completely(std::int64_t n) {
  while (n > 1) {
    std::int64_t d = 0;
    std::int64_t q = 0;
    factor::mnogitel(n, d, q);
    n = q;
  }
}

double microseconds_for(std::int64_t n, int runs = 3) {
  double best = 1e300;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    factor_completely(n);
    const auto stop = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::micro>(stop - start).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 20000;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 3037;
  std::vector<bench::Set> pool = bench::all_sets(count);
  pool[0].numbers = bench::semiprimes(count);
  pool.push_back({"semiprimes 2^31.5", bench::products_of_two_primes(count, 31.4, 31.6, seed)});
  // Each a product of two primes near 2^31.5; the first, 2912513657 *
  // 2965537373, was the slowest for long.
  pool.push_back(
      {"slowest met so far",
       {8637168099206403061, 8914280307497527381, 8839718543779083139, 9130139819482735909,
        8331261649674190453, 8264223083036529151, 8365186224982472443}});

  constexpr double kLimit = 250.0;
  constexpr std::size_t kTimedAgain = 50;
  struct Timed {
    double us;
    std::int64_t n;
    std::size_t set;
  };
  std::vector<Timed> all;
  for (std::size_t set = 0; set < pool.size(); ++set) {
    for (const std::int64_t n : pool[set].numbers) {
      if (std::to_string(n).size() == 19) {
        all.push_back({microseconds_for(n), n, set});
      }
    }
  }
  const auto slower = [](const Timed& a, const Timed& b) { return a.us > b.us; };
  std::sort(all.begin(), all.end(), slower);
  for (std::size_t i = 0; i < kTimedAgain && i < all.size(); ++i) {
    all[i].us = microseconds_for(all[i].n, 50);
  }
  std::sort(all.begin(), all.end(), slower);

  for (std::size_t set = 0; set < pool.size(); ++set) {
    std::size_t over = 0;
    std::size_t timed = 0;
    double total = 0;
    double worst = 0;
    for (const Timed& t : all) {
      if (t.set == set) {
        ++timed;
        total += t.us;
        worst = std::max(worst, t.us);
        over += t.us > kLimit ? 1 : 0;
      }
    }
    std::printf("%-20s %6zu inputs: mean %7.1f us, slowest %7.1f us, over %.2f ms: %zu (%.2f%%)\n",
                pool[set].name.c_str(), timed, total / static_cast<double>(timed), worst,
                kLimit / 1000, over,
                100.0 * static_cast<double>(over) / static_cast<double>(timed));
  }
  // Each number once, though it may be in more than one set.
  std::printf("slowest inputs (the %zu slowest timed again, best of 50):\n", kTimedAgain);
  std::vector<std::int64_t> shown;
  for (std::size_t i = 0; i < all.size() && shown.size() < 5; ++i) {
    if (std::find(shown.begin(), shown.end(), all[i].n) == shown.end()) {
      shown.push_back(all[i].n);
      std::printf("  %lld  %.1f us\n", static_cast<long long>(all[i].n), all[i].us);
    }
  }
  return 0;
}
