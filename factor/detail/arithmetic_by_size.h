// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The one choice of Montgomery arithmetic by the size of the modulus, for
// the prime test, rho (on one sequence and on four) and the curves.
#pragma once

#include <cstdint>

#include "factor/detail/montgomery.h"
#include "factor/detail/search_bounds.h"

namespace factor::detail {

// What a caller may have left unreduced: nothing (the base-2 test compares
// residues and takes Montgomery63's own operations), sums and differences
// that go only into products (the Lucas test compares only what it
// reduces), or products as well (the curves and rho only take gcds).
enum class Unreduced { kNothing, kSums, kProducts };

// job(m) with the cheapest arithmetic m that serves an odd n < kSearchBelow
// and leaves unreduced only what U allows: the one that leaves the most.
// Each is a ModularArithmetic, so job is written once for all of them.
template <Unreduced U, class Job>
auto with_arithmetic_for(std::uint64_t n, Job&& job) {
  if constexpr (U == Unreduced::kNothing) {
    return job(Montgomery63(n));
  } else {
    if constexpr (U == Unreduced::kProducts) {
      if (n < kUnreducedProductsBelow) {
        return job(Montgomery60(n));
      }
    }
    if (n < kUnreducedSumsBelow) {
      return job(Montgomery62(n));
    }
    return job(Montgomery63Balanced(n));
  }
}

}  // namespace factor::detail
