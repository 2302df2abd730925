// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "bench/sets.h"

#include <cmath>
#include <random>

#include "factor/mnogitel.h"

namespace bench {

bool is_prime(std::uint64_t n) {
  std::int64_t d = 0;
  std::int64_t q = 0;
  factor::mnogitel(static_cast<std::int64_t>(n), d, q);
  return n >= 2 && q == 1;
}

namespace {

constexpr std::uint64_t kTop = std::uint64_t{1} << 63U;

std::uint64_t random_prime(std::mt19937_64& random, unsigned bits) {
  const std::uint64_t low = std::uint64_t{1} << (bits - 1);
  for (;;) {
    const std::uint64_t candidate = (low + random() % low) | 1U;
    if (is_prime(candidate)) {
      return candidate;
    }
  }
}

}  // namespace

std::vector<std::int64_t> semiprimes(std::size_t count) {
  std::mt19937_64 random(3132);
  std::vector<std::int64_t> numbers;
  while (numbers.size() < count) {
    const std::uint64_t p = random_prime(random, 31);
    const std::uint64_t q = random_prime(random, 32);
    if (p * q < kTop) {  // p < 2^31, q < 2^32: the product fits 64 bits
      numbers.push_back(static_cast<std::int64_t>(p * q));
    }
  }
  return numbers;
}

std::vector<std::int64_t> random_primes(std::size_t count) {
  std::mt19937_64 random(6262);
  std::vector<std::int64_t> numbers;
  while (numbers.size() < count) {
    numbers.push_back(static_cast<std::int64_t>(random_prime(random, 63)));
  }
  return numbers;
}

std::vector<std::int64_t> random_numbers(std::size_t count) {
  std::mt19937_64 random(6363);
  std::vector<std::int64_t> numbers;
  for (std::size_t i = 0; i < count; ++i) {
    numbers.push_back(static_cast<std::int64_t>((random() >> 2U) | (kTop >> 1U) | 1U));
  }
  return numbers;
}

std::vector<std::int64_t> uniform_numbers(std::size_t count, unsigned bits) {
  std::mt19937_64 random(6464);
  std::vector<std::int64_t> numbers;
  while (numbers.size() < count) {
    const std::uint64_t n = random() >> (64U - bits);
    if (n != 0U) {
      numbers.push_back(static_cast<std::int64_t>(n));
    }
  }
  return numbers;
}

std::vector<std::int64_t> products_of_two_primes(std::size_t count, double low_exponent,
                                                 double high_exponent, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  const auto low = static_cast<std::uint64_t>(std::exp2(low_exponent));
  const auto high = static_cast<std::uint64_t>(std::exp2(high_exponent));
  const auto prime = [&] {
    for (;;) {
      const std::uint64_t p = (low + random() % (high - low)) | 1U;
      if (is_prime(p)) {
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

std::vector<std::int64_t> balanced_semiprimes(unsigned bits, std::size_t count) {
  return products_of_two_primes(count, (bits - 1) / 2.0, bits / 2.0, 4000 + bits);
}

std::vector<std::int64_t> numbers_of_bits(unsigned bits, std::size_t count) {
  std::mt19937_64 random(6300 + bits);
  const std::uint64_t low = std::uint64_t{1} << (bits - 1);
  std::vector<std::int64_t> numbers;
  for (std::size_t i = 0; i < count; ++i) {
    numbers.push_back(static_cast<std::int64_t>(low | (random() & (low - 1))));
  }
  return numbers;
}

std::vector<Set> all_sets(std::size_t count) {
  return {{"semiprimes", semiprimes(count / 20 > 0 ? count / 20 : 1)},
          {"primes", random_primes(count)},
          {"random", random_numbers(count)}};
}

}  // namespace bench
