// slowest_input [COUNT]: times the factor command on each of many inputs of
// 19 characters, the best of three runs each, and reports the slowest.
// The pool: the benchmark's sets, and semiprimes of two primes just below
// the square root of 2^63, the hardest kind for the curves.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "factor/detail/prime_test.h"
#include "factor/factor_command.h"
#include "factor/text_fields.h"
#include "sets.h"

namespace {

std::vector<std::int64_t> balanced_semiprimes(std::size_t count) {
  std::mt19937_64 random(3037);
  const std::uint64_t low = 2900000000U;
  const std::uint64_t high = 3037000499U;  // floor(sqrt(2^63 - 1))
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
    numbers.push_back(static_cast<std::int64_t>(prime() * prime()));
  }
  return numbers;
}

double microseconds_for(const std::string& text) {
  double best = 1e300;
  for (int run = 0; run < 3; ++run) {
    factor::PlainTextFields fields(text, "1", "");
    const auto start = std::chrono::steady_clock::now();
    factor::run_factor_command(fields);
    const auto stop = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::micro>(stop - start).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 20000;
  std::vector<bench::Set> pool = bench::all_sets(count);
  pool.push_back({"balanced semiprimes", balanced_semiprimes(count)});
  pool[0].numbers = bench::semiprimes(count);

  constexpr double kLimit = 300.0;
  std::vector<std::pair<double, std::string>> all;
  for (const bench::Set& set : pool) {
    std::size_t over = 0;
    double total = 0;
    double worst = 0;
    for (const std::int64_t n : set.numbers) {
      const std::string text = std::to_string(n);
      if (text.size() != 19) {
        continue;
      }
      const double us = microseconds_for(text);
      total += us;
      worst = std::max(worst, us);
      over += us > kLimit ? 1 : 0;
      all.emplace_back(us, text);
    }
    std::printf("%-20s %6zu inputs: mean %7.1f us, slowest %7.1f us, over %.1f ms: %zu (%.2f%%)\n",
                set.name.c_str(), set.numbers.size(), total / static_cast<double>(set.numbers.size()),
                worst, kLimit / 1000, over,
                100.0 * static_cast<double>(over) / static_cast<double>(set.numbers.size()));
  }
  std::sort(all.begin(), all.end(), std::greater<>());
  std::printf("slowest inputs:\n");
  for (std::size_t i = 0; i < 5 && i < all.size(); ++i) {
    std::printf("  %s  %.1f us\n", all[i].second.c_str(), all[i].first);
  }
  return 0;
}
