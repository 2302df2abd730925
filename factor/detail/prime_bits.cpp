// Small numbers are most of what the factor command meets on short inputs,
// and a prime costs trial division all the way to its square root; a look-up
// replaces that for the primes below 2^22.  Composites still go through
// trial division, which stops at their smallest factor.
#include "prime_bits.h"

#include <array>

namespace factor::detail {

namespace {

// Bit (n >> 1) % 64 of word n >> 7 is set when the odd n is prime.
constexpr std::array<std::uint64_t, kPrimeBitsBelow / 128> kPrimeBits = {
#include "prime_bits_table.inc"
};

}  // namespace

bool is_prime_in_table(std::uint64_t n) noexcept {
  return ((kPrimeBits[n >> 7U] >> ((n >> 1U) & 63U)) & 1U) != 0U;
}

}  // namespace factor::detail
