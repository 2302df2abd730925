// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// write_bench_sets DIR [COUNT [BITS_COUNT]]: writes DIR/semiprimes.txt,
// DIR/primes.txt and DIR/random.txt, one number per line, COUNT numbers (a
// twentieth of that for the semiprimes), DIR/million.txt, a million random
// numbers, and DIR/bits_1.txt to DIR/bits_63.txt, BITS_COUNT random numbers
// of each bit length (default 100000); and the sets that guard the bands
// below 2^48: DIR/balanced_B.txt, COUNT / 5 balanced semiprimes of B bits
// for B = 40, 42, ..., 48, 52, 56 and 60, and DIR/below_2^40.txt, 2 * COUNT
// uniform random numbers below 2^40.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/sets.h"

namespace {

bool write(const std::string& path, const std::vector<std::int64_t>& numbers) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) {
    std::perror(path.c_str());
    return false;
  }
  for (const std::int64_t n : numbers) {
    (void)std::fprintf(f, "%lld\n", static_cast<long long>(n));
  }
  // A write that failed (a full disk) would leave a short set that both
  // builds time as if it were whole; the stream remembers the failure.
  const bool written = std::ferror(f) == 0;
  if (std::fclose(f) != 0 || !written) {
    std::perror(path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    (void)std::fprintf(stderr, "usage: %s DIR [COUNT [BITS_COUNT]]\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const std::size_t count = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 100000;
  for (const bench::Set& set : bench::all_sets(count)) {
    if (!write(dir + "/" + set.name + ".txt", set.numbers)) {
      return 1;
    }
  }
  const std::size_t bits_count = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 100000;
  for (unsigned bits = 1; bits <= 63; ++bits) {
    if (!write(dir + "/bits_" + std::to_string(bits) + ".txt",
               bench::numbers_of_bits(bits, bits_count))) {
      return 1;
    }
  }
  for (const unsigned bits : {40U, 42U, 44U, 46U, 48U, 52U, 56U, 60U}) {
    if (!write(dir + "/balanced_" + std::to_string(bits) + ".txt",
               bench::balanced_semiprimes(bits, count / 5))) {
      return 1;
    }
  }
  if (!write(dir + "/below_2^40.txt", bench::uniform_numbers(2 * count, 40))) {
    return 1;
  }
  return write(dir + "/million.txt", bench::random_numbers(1000000)) ? 0 : 1;
}
