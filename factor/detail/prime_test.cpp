#include "prime_test.h"

#include <array>

#include "montgomery.h"

namespace factor::detail {

namespace {

// One strong-probable-prime round of Miller-Rabin to `base` for odd n > 2,
// with n - 1 = odd * 2^twos.
bool strong_probable_prime(const Montgomery& m, std::uint64_t base, std::uint64_t odd,
                           unsigned twos) noexcept {
  const std::uint64_t n = m.modulus();
  const std::uint64_t reduced = base % n;
  if (reduced == 0U) {
    return true;  // base is a multiple of n: this base says nothing
  }
  const std::uint64_t one = m.one();
  const std::uint64_t minus_one = m.sub(0U, one);
  std::uint64_t x = m.pow(m.to_form(reduced), odd);
  if (x == one || x == minus_one) {
    return true;
  }
  for (unsigned i = 1; i < twos; ++i) {
    x = m.mul(x, x);
    if (x == minus_one) {
      return true;
    }
    if (x == one) {
      return false;
    }
  }
  return false;
}

}  // namespace

bool is_prime(std::uint64_t n) noexcept {
  if (n < 2U) {
    return false;
  }
  for (const std::uint64_t p : {2U, 3U, 5U, 7U, 11U, 13U, 17U, 19U, 23U, 29U, 31U, 37U}) {
    if (n % p == 0U) {
      return n == p;
    }
  }
  if (n < 41U * 41U) {
    return true;
  }

  std::uint64_t odd = n - 1U;
  unsigned twos = 0;
  while ((odd & 1U) == 0U) {
    odd >>= 1U;
    ++twos;
  }

  // These seven bases (found by Jim Sinclair in 2011) admit no strong
  // pseudoprime below 2^64; the search behind that claim covered every
  // base-2 strong pseudoprime below 2^64, which is a complete list.  So the
  // test is deterministic over the whole 64-bit range.  That result holds
  // with a base that is a multiple of n counted as passed, as done above.
  static constexpr std::array<std::uint64_t, 7> kBases = {
      2U, 325U, 9375U, 28178U, 450775U, 9780504U, 1795265022U};
  const Montgomery m(n);
  for (const std::uint64_t base : kBases) {
    if (!strong_probable_prime(m, base, odd, twos)) {
      return false;
    }
  }
  return true;
}

}  // namespace factor::detail
