// Greatest common divisor with an odd number, by the binary method.
#pragma once

#include <cstdint>

namespace factor::detail {

// gcd(a, m) for an odd m.  Stein's binary method: powers of 2 in a never
// divide m, so they are dropped; then the larger of two odd numbers is
// replaced by their difference, which keeps the gcd and halves at least
// once per round, so the loop ends within 128 rounds.
inline std::uint64_t gcd_with_odd(std::uint64_t a, std::uint64_t odd_m) noexcept {
  if (a == 0U) {
    return odd_m;
  }
  std::uint64_t b = odd_m;
  a >>= __builtin_ctzll(a);
  while (a != b) {
    if (a > b) {
      const std::uint64_t t = a;
      a = b;
      b = t;
    }
    b -= a;  // b > a, both odd: b - a is even and not 0
    b >>= __builtin_ctzll(b);
  }
  return a;
}

}  // namespace factor::detail
