#include "smallest_prime_factor.h"

#include <algorithm>

#include "pollard_rho.h"
#include "prime_test.h"
#include "small_primes.h"

namespace factor::detail {

namespace {

constexpr std::uint64_t kTrialLimit = 1024;
constexpr auto kOddPrimes = odd_primes_below<kTrialLimit>();

// The least prime factor of n > 1, where n has no prime factor below
// kTrialLimit.  A composite is split by rho into two parts, each of which
// again has no small factor, so the recursion ends at primes; its depth is
// at most log2(n) / log2(kTrialLimit) < 7.
std::uint64_t least_prime_of_large(std::uint64_t n) noexcept {
  if (is_prime(n)) {
    return n;
  }
  const std::uint64_t divisor = find_divisor_rho(n);
  return std::min(least_prime_of_large(divisor), least_prime_of_large(n / divisor));
}

}  // namespace

std::uint64_t smallest_prime_factor(std::uint64_t n) noexcept {
  if ((n & 1U) == 0U) {
    return 2;
  }
  for (const std::uint32_t p : kOddPrimes) {
    if (std::uint64_t{p} * p > n) {
      return n;  // no factor up to the square root: n is prime
    }
    if (n % p == 0U) {
      return p;
    }
  }
  return least_prime_of_large(n);
}

}  // namespace factor::detail
