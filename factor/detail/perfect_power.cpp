#include "perfect_power.h"

#include <cmath>

namespace factor::detail {

// Both roots start from the floating-point root, which is within a few
// units of the true one (a double holds 53 bits, the root at most 32), and
// are then corrected by exact integer comparisons.  A candidate never
// exceeds the largest root that any 64-bit number has, so no square or cube
// in a comparison leaves 64 bits.

std::uint64_t integer_sqrt(std::uint64_t n) noexcept {
  auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
  if (r > 0xFFFFFFFFU) {
    r = 0xFFFFFFFFU;  // the true root of any n < 2^64 is below 2^32
  }
  while (r * r > n) {
    --r;
  }
  while (r < 0xFFFFFFFFU && (r + 1) * (r + 1) <= n) {
    ++r;
  }
  return r;
}

std::uint64_t integer_cbrt(std::uint64_t n) noexcept {
  constexpr std::uint64_t kMaxRoot = 2642245;  // floor(cbrt(2^64 - 1))
  auto r = static_cast<std::uint64_t>(std::cbrt(static_cast<double>(n)));
  if (r > kMaxRoot) {
    r = kMaxRoot;
  }
  while (r > 0 && r * r * r > n) {
    --r;
  }
  while (r < kMaxRoot && (r + 1) * (r + 1) * (r + 1) <= n) {
    ++r;
  }
  return r;
}

}  // namespace factor::detail
