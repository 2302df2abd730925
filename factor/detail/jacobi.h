// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The Jacobi symbol (a/n).
#pragma once

#include <cstdint>

namespace factor::detail {

// (a/n) for an odd n >= 1: 0 when gcd(a, n) > 1, else +1 or -1.
// Binary method: (2/n) = -1 exactly when n = 3, 5 mod 8, and quadratic
// reciprocity swaps two odd arguments at the cost of a sign when both are
// 3 mod 4.  Every round at least halves one argument.
inline int jacobi(std::uint64_t a, std::uint64_t n) noexcept {
  int t = 1;
  a %= n;
  while (a != 0U) {
    const int twos = __builtin_ctzll(a);
    a >>= twos;
    if ((twos & 1) != 0 && ((n & 7U) == 3U || (n & 7U) == 5U)) {
      t = -t;
    }
    if ((a & 3U) == 3U && (n & 3U) == 3U) {
      t = -t;
    }
    const std::uint64_t r = n % a;
    n = a;
    a = r;
  }
  return n == 1U ? t : 0;
}

}  // namespace factor::detail
