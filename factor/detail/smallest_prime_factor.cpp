#include "smallest_prime_factor.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "ecm.h"
#include "inverse.h"
#include "perfect_power.h"
#include "prime_bits.h"
#include "pollard_rho.h"
#include "prime_test.h"
#include "trial_division.h"

namespace factor::detail {

namespace {

// Below this size rho beats the curves.
constexpr std::uint64_t kRhoBelow = std::uint64_t{1} << 40U;
// Curves tried before rho takes over; the curves fail on no number that
// the tests have met, but rho finishes every input.
constexpr unsigned kMaxCurves = 400;

// The numbers below have no prime factor below kTrialBound, so one below
// its square is prime.
constexpr std::uint64_t kPrimeBelow = kTrialBound * kTrialBound;

// The prime factors of a number without small ones: each is at least
// kTrialBound > 2^12, so a 64-bit number has at most five.
struct Primes {
  std::array<std::uint64_t, 5> value{};
  std::size_t count = 0;
};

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

void add_primes_of(std::uint64_t n, Primes& primes) noexcept;

// The prime factors of an odd composite c without prime factors below
// kTrialBound.  A prime power is taken apart by its root: with every prime
// at least kTrialBound > 2^12, the exponent is at most 5, and squares,
// cubes and fifth powers cover them all (a fourth power is a square).  The
// curves and rho then see no prime powers.  Anything else is split into two
// parts, each again without small factors, and so on down to primes.
// Every part is at least kTrialBound, so the recursion is at most
// log(c) / log(kTrialBound) < 6 deep.
void add_primes_of_composite(std::uint64_t c, Primes& primes) noexcept {
  for (const unsigned power : {2U, 3U, 5U}) {
    const std::uint64_t root = power == 2   ? integer_sqrt(c)
                               : power == 3 ? integer_cbrt(c)
                                            : integer_fifth_root(c);
    std::uint64_t check = 1;
    for (unsigned i = 0; i < power; ++i) {
      check *= root;  // root^power <= c: no overflow
    }
    if (check == c) {
      const std::size_t first = primes.count;
      add_primes_of(root, primes);
      const std::size_t last = primes.count;
      for (unsigned copy = 1; copy < power; ++copy) {
        for (std::size_t i = first; i < last; ++i) {
          primes.value[primes.count++] = primes.value[i];
        }
      }
      return;
    }
  }
  const std::uint64_t divisor = find_divisor(c);
  add_primes_of(divisor, primes);
  add_primes_of(exact_quotient(c, divisor), primes);
}

// The same for any odd n > 1 without prime factors below kTrialBound.
void add_primes_of(std::uint64_t n, Primes& primes) noexcept {
  if (n < kPrimeBelow || is_prime_without_small_factors(n)) {
    primes.value[primes.count++] = n;
  } else {
    add_primes_of_composite(n, primes);
  }
}

}  // namespace

std::uint64_t smallest_prime_factor(std::uint64_t n) noexcept {
  if ((n & 1U) == 0U) {
    return 2;
  }
  if (n == 1U) {
    return 1;  // outside the contract; kept harmless
  }
  // Below the square of the trial bound the table alone settles n: trial
  // division stops at the square root, and no prime test is needed.  (Past
  // the table's last block, n may still lie above that block's last prime
  // squared; without a divisor in the table it is prime all the same.)
  // The primes below 2^22 skip even that: a bit table answers for them.
  if (n < kPrimeBelow) {
    if (n < kPrimeBitsBelow && is_prime_in_table(n)) {
      return n;
    }
    const TrialResult small = trial_divide(n, 0, kTrialBlocks);
    return small.kind == TrialResult::kDivisor ? small.divisor : n;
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
  Primes primes;
  add_primes_of_composite(n, primes);
  // Each call starts afresh: the other primes found here are not kept for
  // the cofactor's call, so the search depends on its argument alone.
  const auto found = primes.value.begin() + static_cast<std::ptrdiff_t>(primes.count);
  return *std::min_element(primes.value.begin(), found);
}

}  // namespace factor::detail
