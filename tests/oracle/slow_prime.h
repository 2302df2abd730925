// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// A slow prime test and factorization that share nothing with the
// library's fast code: plain 128-bit remainders instead of Montgomery form,
// and a different, larger set of bases.  The tests and the fuzz targets
// both check the library against it.
#pragma once

#include <cstdint>
#include <random>

namespace oracle {

__extension__ using uint128 = unsigned __int128;

inline std::uint64_t mul_mod(std::uint64_t a, std::uint64_t b, std::uint64_t n) {
  return static_cast<std::uint64_t>(static_cast<uint128>(a) * b % n);
}

inline std::uint64_t pow_mod(std::uint64_t base, std::uint64_t exponent, std::uint64_t n) {
  std::uint64_t result = 1 % n;
  base %= n;
  while (exponent != 0) {
    if ((exponent & 1U) != 0) {
      result = mul_mod(result, base, n);
    }
    base = mul_mod(base, base, n);
    exponent >>= 1U;
  }
  return result;
}

// Miller-Rabin to the twelve prime bases 2 to 37: no composite below
// 3.18 * 10^23 passes all of them (Sorenson and Webster), far above 2^64.
inline bool is_prime(std::uint64_t n) {
  constexpr std::uint64_t kBases[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
  if (n < 2) {
    return false;
  }
  for (const std::uint64_t p : kBases) {
    if (n % p == 0) {
      return n == p;
    }
  }
  std::uint64_t d = n - 1;
  int s = 0;
  while ((d & 1U) == 0) {
    d >>= 1U;
    ++s;
  }
  for (const std::uint64_t a : kBases) {
    std::uint64_t x = pow_mod(a, d, n);
    if (x == 1 || x == n - 1) {
      continue;
    }
    bool composite = true;
    for (int i = 1; i < s && composite; ++i) {
      x = mul_mod(x, x, n);
      composite = x != n - 1;
    }
    if (composite) {
      return false;
    }
  }
  return true;
}

// One round of Miller-Rabin: whether odd n > 2 is a strong probable prime
// to base a.
inline bool is_strong_probable_prime(std::uint64_t n, std::uint64_t a) {
  std::uint64_t d = n - 1;
  int s = 0;
  while ((d & 1U) == 0) {
    d >>= 1U;
    ++s;
  }
  std::uint64_t x = pow_mod(a, d, n);
  if (x == 1 || x == n - 1) {
    return true;
  }
  for (int i = 1; i < s; ++i) {
    x = mul_mod(x, x, n);
    if (x == n - 1) {
      return true;
    }
  }
  return false;
}

// The smallest prime at least n.
inline std::uint64_t next_prime(std::uint64_t n) {
  while (!is_prime(n)) {
    ++n;
  }
  return n;
}

// The largest prime at most n (n >= 2).
inline std::uint64_t previous_prime(std::uint64_t n) {
  while (!is_prime(n)) {
    --n;
  }
  return n;
}

// A random prime of exactly `bits` bits (bits >= 2).
inline std::uint64_t random_prime(std::mt19937_64& random, unsigned bits) {
  const std::uint64_t low = std::uint64_t{1} << (bits - 1);
  for (;;) {
    const std::uint64_t p = next_prime(low + random() % low);
    if (p < 2 * low) {
      return p;
    }
  }
}

}  // namespace oracle
