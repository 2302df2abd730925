#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace factor::detail {

// The odd primes below `Limit`, computed by a sieve at compile time.
template <std::size_t Limit>
constexpr std::size_t count_odd_primes_below() {
  std::array<bool, Limit> composite{};
  std::size_t count = 0;
  for (std::size_t i = 3; i < Limit; i += 2) {
    if (!composite[i]) {
      ++count;
      for (std::size_t j = i * i; j < Limit; j += 2 * i) {
        composite[j] = true;
      }
    }
  }
  return count;
}

template <std::size_t Limit>
constexpr auto odd_primes_below() {
  std::array<std::uint32_t, count_odd_primes_below<Limit>()> primes{};
  std::array<bool, Limit> composite{};
  std::size_t count = 0;
  for (std::size_t i = 3; i < Limit; i += 2) {
    if (!composite[i]) {
      primes[count++] = static_cast<std::uint32_t>(i);
      for (std::size_t j = i * i; j < Limit; j += 2 * i) {
        composite[j] = true;
      }
    }
  }
  return primes;
}

}  // namespace factor::detail
