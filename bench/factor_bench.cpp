// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// mnogitel and the factor command on the benchmark sets; the time per
// iteration is the time per number.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/sets.h"
#include "factor/factor_command.h"
#include "factor/mnogitel.h"
#include "factor/text_fields.h"

namespace {

// Every prime factor of one number, by mnogitel on n and on each cofactor,
// as the factor command calls it.
void mnogitel_all_factors(benchmark::State& state, const std::vector<std::int64_t>& numbers) {
  std::size_t i = 0;
  for (auto _ : state) {
    std::int64_t n = numbers[i];
    i = i + 1 == numbers.size() ? 0 : i + 1;
    while (n > 1) {
      std::int64_t d = 0;
      std::int64_t q = 0;
      factor::mnogitel(n, d, q);
      benchmark::DoNotOptimize(d);
      n = q;
    }
  }
}

// The whole factor command on fresh fields holding the number's text.
void factor_command(benchmark::State& state, const std::vector<std::string>& texts) {
  std::size_t i = 0;
  for (auto _ : state) {
    factor::PlainTextFields fields(texts[i], "1", "");
    i = i + 1 == texts.size() ? 0 : i + 1;
    factor::run_factor_command(fields);
    benchmark::DoNotOptimize(fields.output_text());
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  static const std::vector<bench::Set> sets = bench::all_sets(2000);
  static std::vector<std::vector<std::string>> texts;
  for (const bench::Set& set : sets) {
    std::vector<std::string> t;
    for (const std::int64_t n : set.numbers) {
      t.push_back(std::to_string(n));
    }
    texts.push_back(std::move(t));
  }
  for (std::size_t s = 0; s < sets.size(); ++s) {
    benchmark::RegisterBenchmark(("mnogitel/" + sets[s].name).c_str(), mnogitel_all_factors,
                                 sets[s].numbers)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("factor_command/" + sets[s].name).c_str(), factor_command,
                                 texts[s])
        ->Unit(benchmark::kMicrosecond);
  }
  // The band below 2^40, where most calls go to the prime test and to rho
  // on small cofactors rather than to the curves.
  static const std::vector<std::int64_t> below_2_40 = bench::uniform_numbers(100000, 40);
  benchmark::RegisterBenchmark("mnogitel/uniform_below_2^40", mnogitel_all_factors, below_2_40)
      ->Unit(benchmark::kMicrosecond);
  // Balanced semiprimes by size, where the plan of the curves changes with
  // the bits.
  static std::vector<bench::Set> balanced;
  for (const unsigned bits : {40U, 42U, 44U, 46U, 48U, 52U, 56U, 60U}) {
    balanced.push_back(
        {"mnogitel/balanced_" + std::to_string(bits), bench::balanced_semiprimes(bits, 2000)});
  }
  for (const bench::Set& set : balanced) {
    benchmark::RegisterBenchmark(set.name.c_str(), mnogitel_all_factors, set.numbers)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
