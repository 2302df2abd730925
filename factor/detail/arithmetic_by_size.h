// The one choice of Montgomery arithmetic by the size of the modulus, for
// the prime test, rho (on one sequence and on four) and the curves.
#pragma once

#include <cstdint>

#include "factor/detail/montgomery.h"
#include "factor/detail/search_bounds.h"

namespace factor::detail {

// Whether a caller can take products left unreduced (Montgomery60): the
// curves and rho only take gcds of their values, the prime test compares
// residues.
enum class Products { kReduced, kMayStayUnreduced };

// job(m) with the cheapest arithmetic m that serves an odd n < kSearchBelow:
// the one that leaves the most unreduced.  Each is a ModularArithmetic, so
// job is written once for all of them.
template <Products P, class Job>
auto with_arithmetic_for(std::uint64_t n, Job&& job) {
  if constexpr (P == Products::kMayStayUnreduced) {
    if (n < kUnreducedProductsBelow) {
      return job(Montgomery60(n));
    }
  }
  if (n < kUnreducedSumsBelow) {
    return job(Montgomery62(n));
  }
  return job(Montgomery63Balanced(n));
}

}  // namespace factor::detail
