// Montgomery arithmetic with R = 2^32 in 64-bit registers.  A held value x
// stands for x / R mod n and lies in [0, n); the product of two held values
// is below n^2 < n * R, which is the range REDC accepts, and REDC returns a
// value in [0, n) again.  The three bases run side by side, so that their
// multiplications overlap.
#include "prime_test_32.h"

#include <array>
#include <cstddef>

#include "inverse.h"

namespace factor::detail {

namespace {

constexpr std::size_t kBases = 3;
constexpr std::array<std::uint32_t, kBases> kBaseValues = {2, 7, 61};

class Montgomery32 {
 public:
  explicit Montgomery32(std::uint32_t n) noexcept
      : n_(n), n_inv_(static_cast<std::uint32_t>(inverse_mod_2_64(n))) {}

  // t < n * 2^32  ->  t / 2^32 mod n, in [0, n).
  [[nodiscard]] std::uint32_t redc(std::uint64_t t) const noexcept {
    const std::uint32_t m = static_cast<std::uint32_t>(t) * n_inv_;  // m*n == t mod 2^32
    // t - m*n is divisible by 2^32; both high halves are below n.
    const auto high = static_cast<std::uint32_t>(t >> 32U);
    const auto mn_high = static_cast<std::uint32_t>((static_cast<std::uint64_t>(m) * n_) >> 32U);
    return high >= mn_high ? high - mn_high : high + (n_ - mn_high);
  }
  [[nodiscard]] std::uint32_t mul(std::uint32_t a, std::uint32_t b) const noexcept {
    return redc(static_cast<std::uint64_t>(a) * b);
  }

 private:
  std::uint32_t n_;
  std::uint32_t n_inv_;  // n^-1 mod 2^32
};

}  // namespace

bool is_prime_below_2_32(std::uint32_t n) noexcept {
  const Montgomery32 m(n);
  const std::uint32_t one = static_cast<std::uint32_t>((std::uint64_t{1} << 32U) % n);
  const std::uint32_t minus_one = n - one;
  // R^2 mod n takes a plain base into the form in one REDC.
  const std::uint32_t r_squared =
      static_cast<std::uint32_t>(static_cast<std::uint64_t>(one) * one % n);

  const unsigned shift = static_cast<unsigned>(__builtin_ctz(n - 1U));
  const std::uint32_t odd_part = (n - 1U) >> shift;

  // base^odd_part, the bits of the exponent from the top down; the bases are
  // below n, and n is prime to each of them unless n is composite anyway.
  std::array<std::uint32_t, kBases> base{};
  std::array<std::uint32_t, kBases> x{};
  for (std::size_t i = 0; i < kBases; ++i) {
    base[i] = m.mul(kBaseValues[i], r_squared);
    x[i] = base[i];
  }
  for (int bit = 30 - __builtin_clz(odd_part); bit >= 0; --bit) {
    for (std::size_t i = 0; i < kBases; ++i) {
      x[i] = m.mul(x[i], x[i]);
    }
    if (((odd_part >> static_cast<unsigned>(bit)) & 1U) != 0U) {
      for (std::size_t i = 0; i < kBases; ++i) {
        x[i] = m.mul(x[i], base[i]);
      }
    }
  }
  // A strong probable prime to a base: x is 1 or -1, or one of the next
  // shift - 1 squarings gives -1.
  for (std::size_t i = 0; i < kBases; ++i) {
    if (x[i] == one || x[i] == minus_one) {
      continue;
    }
    bool reached_minus_one = false;
    for (unsigned s = 1; s < shift && !reached_minus_one; ++s) {
      x[i] = m.mul(x[i], x[i]);
      reached_minus_one = x[i] == minus_one;
    }
    if (!reached_minus_one) {
      return false;
    }
  }
  return true;
}

}  // namespace factor::detail
