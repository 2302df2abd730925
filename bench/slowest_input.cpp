// slowest_input [COUNT]: times the divisor search for every factor of each
// of many inputs of 19 characters, the best of three runs each, and reports
// the slowest.  The pool: the benchmark's sets; products of two primes both
// in [2^31.4, 2^31.6] (below 2^63), the hardest kind for the curves; and the
// slowest inputs met so far.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "factor/detail/prime_test.h"
#include "factor/mnogitel.h"
#include "sets.h"

namespace {

constexpr std::uint64_t kTop = std::uint64_t{1} << 63U;

std::vector<std::int64_t> balanced_semiprimes(std::size_t count) {
  std::mt19937_64 random(3037);
  const auto low = static_cast<std::uint64_t>(std::exp2(31.4));
  const auto high = static_cast<std::uint64_t>(std::exp2(31.6));
  const auto prime = [&] {
    for (;;) {
      const std::uint64_t p = (low + random() % (high - low)) | 1U;
      if (factor::detail::is_prime(p)) {
        return p;
      }
    }
  };
  std::vector<std::int64_t> numbers;
  while (numbers.size() < count) {
    const std::uint64_t p = prime();
    const std::uint64_t q = prime();
    if (p * q < kTop) {  // both below 2^32: the product fits 64 bits
      numbers.push_back(static_cast<std::int64_t>(p * q));
    }
  }
  return numbers;
}

// Every factor of n, as the factor command asks for them.
void factor_completely(std::int64_t n) {
  while (n > 1) {
    std::int64_t d = 0;
    std::int64_t q = 0;
    factor::mnogitel(n, d, q);
    n = q;
  }
}

double microseconds_for(std::int64_t n) {
  double best = 1e300;
  for (int run = 0; run < 3; ++run) {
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
  std::vector<bench::Set> pool = bench::all_sets(count);
  pool[0].numbers = bench::semiprimes(count);
  pool.push_back({"semiprimes 2^31.5", balanced_semiprimes(count)});
  // Each a product of two primes near 2^31.5; the first, 2912513657 *
  // 2965537373, was the slowest for long.
  pool.push_back({"slowest met so far",
                  {8637168099206403061, 8914280307497527381, 8839718543779083139,
                   9130139819482735909, 8331261649674190453, 8264223083036529151}});

  constexpr double kLimit = 250.0;
  std::vector<std::pair<double, std::int64_t>> all;
  for (const bench::Set& set : pool) {
    std::size_t over = 0;
    std::size_t timed = 0;
    double total = 0;
    double worst = 0;
    for (const std::int64_t n : set.numbers) {
      if (std::to_string(n).size() != 19) {
        continue;
      }
      const double us = microseconds_for(n);
      ++timed;
      total += us;
      worst = std::max(worst, us);
      over += us > kLimit ? 1 : 0;
      all.emplace_back(us, n);
    }
    std::printf("%-20s %6zu inputs: mean %7.1f us, slowest %7.1f us, over %.2f ms: %zu (%.2f%%)\n",
                set.name.c_str(), timed, total / static_cast<double>(timed), worst,
                kLimit / 1000, over, 100.0 * static_cast<double>(over) / static_cast<double>(timed));
  }
  std::sort(all.begin(), all.end(), std::greater<>());
  std::printf("slowest inputs:\n");
  for (std::size_t i = 0; i < 5 && i < all.size(); ++i) {
    std::printf("  %lld  %.1f us\n", static_cast<long long>(all[i].second), all[i].first);
  }
  return 0;
}
