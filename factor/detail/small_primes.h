// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Tables of the first odd primes, computed at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace factor::detail {

// The first `Count` odd primes (3, 5, 7, ...), by trial division of odd
// candidates by the primes already found.
template <std::size_t Count>
constexpr std::array<std::uint32_t, Count> first_odd_primes() {
  std::array<std::uint32_t, Count> primes{};
  std::size_t found = 0;
  for (std::uint32_t candidate = 3; found < Count; candidate += 2) {
    bool prime = true;
    for (std::size_t i = 0; i < found && primes[i] * primes[i] <= candidate; ++i) {
      if (candidate % primes[i] == 0) {
        prime = false;
        break;
      }
    }
    if (prime) {
      primes[found++] = candidate;
    }
  }
  return primes;
}

// Whether each number below `Limit` is prime, by the sieve of Eratosthenes.
template <std::size_t Limit>
constexpr std::array<bool, Limit> prime_flags() {
  std::array<bool, Limit> prime{};
  for (std::size_t i = 2; i < Limit; ++i) {
    prime[i] = true;
  }
  for (std::size_t i = 2; i * i < Limit; ++i) {
    if (prime[i]) {
      for (std::size_t j = i * i; j < Limit; j += i) {
        prime[j] = false;
      }
    }
  }
  return prime;
}

}  // namespace factor::detail
