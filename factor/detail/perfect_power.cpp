#include "perfect_power.h"

#include <cmath>

namespace factor::detail {

namespace {

// Whether r^k > n, without forming a power beyond n.
bool power_exceeds(std::uint64_t r, unsigned k, std::uint64_t n) noexcept {
  std::uint64_t p = 1;
  for (unsigned i = 0; i < k; ++i) {
    if (r != 0 && p > n / r) {
      return true;
    }
    p *= r;
  }
  return p > n;
}

// floor(n^(1/k)) from the floating-point root, which is within a few units
// of the true one, corrected by exact comparisons; max_root, the largest
// root that any 64-bit number has, bounds the candidates.
std::uint64_t integer_root(std::uint64_t n, unsigned k, std::uint64_t max_root) noexcept {
  auto r = static_cast<std::uint64_t>(std::pow(static_cast<double>(n), 1.0 / k));
  if (r > max_root) {
    r = max_root;
  }
  while (r > 0 && power_exceeds(r, k, n)) {
    --r;
  }
  while (r < max_root && !power_exceeds(r + 1, k, n)) {
    ++r;
  }
  return r;
}

}  // namespace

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
  return integer_root(n, 3, 2642245);  // floor(cbrt(2^64 - 1))
}

std::uint64_t integer_fifth_root(std::uint64_t n) noexcept {
  return integer_root(n, 5, 7131);  // floor((2^64 - 1)^(1/5))
}

}  // namespace factor::detail
