// Greatest common divisor with an odd number, by the binary method.
#pragma once

#include <cstdint>

namespace factor::detail {

// gcd(a, m) for an odd m.  Stein's binary method: powers of 2 in a never
// divide m, so they are dropped; then the larger of two odd numbers is
// replaced by their difference, which keeps the gcd and halves at least
// once per round, so the loop ends within 128 rounds.  The difference's
// factors of 2 are counted on a - b whichever is larger, since a number
// and its negative modulo 2^64 end in the same zero bits; so the count does
// not wait for the comparison.
inline std::uint64_t gcd_with_odd(std::uint64_t a, std::uint64_t odd_m) noexcept {
  if (a == 0U) {
    return odd_m;
  }
  std::uint64_t b = odd_m;
  a >>= __builtin_ctzll(a);
  while (a != b) {
    const std::uint64_t wrapped = a - b;
    const int twos = __builtin_ctzll(wrapped);  // a != b: not 0
    const std::uint64_t smaller = a < b ? a : b;
    const std::uint64_t difference = a < b ? b - a : wrapped;
    b = smaller;
    a = difference >> twos;
  }
  return a;
}

}  // namespace factor::detail
