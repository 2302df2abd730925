// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "factor/mnogitel.h"

#include "factor/detail/small_divisor.h"
#include "factor/detail/smallest_prime_factor.h"

namespace factor {

void mnogitel(std::int64_t n, std::int64_t& d, std::int64_t& q) noexcept {
  d = 2;
  if (n < 2) {
    return;
  }
  if ((n & 1) == 0) {
    q = n / 2;  // half of all calls: no need to go further
    return;
  }
  const auto odd = static_cast<std::uint64_t>(n);
  if (odd < detail::kSmallBelow) {
    // Most calls on short inputs: the quotient comes with the divisor.
    const detail::Division division = detail::divide_small(odd);
    d = static_cast<std::int64_t>(division.divisor);
    q = static_cast<std::int64_t>(division.quotient);
    return;
  }
  const std::uint64_t p = detail::smallest_prime_factor(odd);
  // p divides n and 2 <= p <= n < 2^63, so both values fit back into Int64.
  d = static_cast<std::int64_t>(p);
  q = static_cast<std::int64_t>(odd / p);
}

}  // namespace factor
