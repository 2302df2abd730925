#include "smallest_prime_factor.h"

#include <algorithm>

#include "ecm.h"
#include "inverse.h"
#include "perfect_power.h"
#include "pollard_rho.h"
#include "prime_test.h"
#include "trial_division.h"

namespace factor::detail {

namespace {

// Below this size rho beats the curves.
constexpr std::uint64_t kRhoBelow = std::uint64_t{1} << 36U;
// Curves tried before rho takes over; the curves all fail for no number
// that the tests have met, but rho finishes every input.
constexpr unsigned kMaxCurves = 400;

// The numbers below have no prime factor below kTrialBound, so one below
// its square is prime.
constexpr std::uint64_t kPrimeBelow = kTrialBound * kTrialBound;

std::uint64_t least_prime_of_composite(std::uint64_t c) noexcept;

// The least prime factor of an odd n > 1 without prime factors below
// kTrialBound.
std::uint64_t least_prime(std::uint64_t n) noexcept {
  if (n < kPrimeBelow || is_prime_without_small_factors(n)) {
    return n;
  }
  return least_prime_of_composite(n);
}

// A proper divisor of the odd composite c.
std::uint64_t find_divisor(std::uint64_t c) noexcept {
  if (c >= kRhoBelow) {
    const std::uint64_t g = find_divisor_ecm(c, kMaxCurves);
    if (g != 0U) {
      return g;
    }
  }
  return find_divisor_rho(c);
}

// The least prime factor of an odd composite c without prime factors below
// kTrialBound.  Squares and cubes are taken apart by their roots; anything
// else is split into two parts, each again without small factors, and so
// on down to primes.  Every part is at least kTrialBound, so the recursion
// is at most log(c) / log(kTrialBound) < 6 deep.
std::uint64_t least_prime_of_composite(std::uint64_t c) noexcept {
  const std::uint64_t root = integer_sqrt(c);
  if (root * root == c) {
    return least_prime(root);
  }
  const std::uint64_t cube_root = integer_cbrt(c);
  if (cube_root * cube_root * cube_root == c) {
    return least_prime(cube_root);
  }
  const std::uint64_t divisor = find_divisor(c);
  return std::min(least_prime(divisor), least_prime(exact_quotient(c, divisor)));
}

}  // namespace

std::uint64_t smallest_prime_factor(std::uint64_t n) noexcept {
  if ((n & 1U) == 0U) {
    return 2;
  }
  if (n == 1U) {
    return 1;  // outside the contract; kept harmless
  }
  // A few small primes, then the prime test, which pays off sooner than
  // the rest of the table; then the rest of the table for a composite.
  TrialResult t = trial_divide(n, 0, kFirstTrialBlocks);
  if (t.kind == TrialResult::kUnknown) {
    if (is_prime_without_small_factors(n)) {
      return n;
    }
    t = trial_divide(n, kFirstTrialBlocks, kTrialBlocks);
  }
  if (t.kind != TrialResult::kUnknown) {
    return t.divisor;
  }
  return least_prime_of_composite(n);
}

}  // namespace factor::detail
