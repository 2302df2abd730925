// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "factor/detail/perfect_power.h"

#include <cmath>

namespace factor::detail {

namespace {

// r^k for r at most the largest k-th root that a 64-bit number has, so
// that the power fits.
std::uint64_t power_of(std::uint64_t r, unsigned k) noexcept {
  std::uint64_t p = 1;
  for (unsigned i = 0; i < k; ++i) {
    p *= r;
  }
  return p;
}

// floor(n^(1/k)) from the floating-point root, which is within a few units
// of the true one, corrected by exact comparisons; max_root, the largest
// root that any 64-bit number has, bounds the candidates, so every power
// compared fits in 64 bits.
std::uint64_t integer_root(std::uint64_t n, unsigned k, double estimate,
                           std::uint64_t max_root) noexcept {
  auto r = static_cast<std::uint64_t>(estimate);
  if (r > max_root) {
    r = max_root;
  }
  while (r > 0 && power_of(r, k) > n) {
    --r;
  }
  while (r < max_root && power_of(r + 1, k) <= n) {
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
  return integer_root(n, 3, std::cbrt(static_cast<double>(n)), 2642245);  // floor(cbrt(2^64 - 1))
}

std::uint64_t integer_fifth_root(std::uint64_t n) noexcept {
  return integer_root(n, 5, std::pow(static_cast<double>(n), 0.2),
                      7131);  // floor((2^64 - 1)^(1/5))
}

}  // namespace factor::detail
