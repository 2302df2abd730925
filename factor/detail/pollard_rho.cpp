#include "pollard_rho.h"

#include <algorithm>
#include <numeric>

#include "montgomery.h"

namespace factor::detail {

namespace {

// One run of Brent's variant of Pollard's rho on x -> x^2 + c (mod n), in
// Montgomery form.  The gcd is taken of a product of up to `kBatch`
// differences, so that one gcd serves many steps; when the batch overshoots
// (gcd == n) the last batch is replayed one step at a time.  Returns n when
// this c fails, and a proper divisor otherwise.  The loop ends: the sequence
// is eventually periodic modulo every prime p of n, and once the doubling
// window r exceeds the period, some difference is divisible by p.
std::uint64_t brent_run(const Montgomery& m, std::uint64_t c) noexcept {
  constexpr std::uint64_t kBatch = 128;
  const std::uint64_t n = m.modulus();
  auto step = [&](std::uint64_t x) { return m.add(m.mul(x, x), c); };

  std::uint64_t y = m.one();  // any start works; 1 in form
  std::uint64_t x = y;
  std::uint64_t saved = y;
  std::uint64_t product = m.one();
  std::uint64_t g = 1;
  for (std::uint64_t r = 1; g == 1; r *= 2) {
    x = y;
    for (std::uint64_t i = 0; i < r; ++i) {
      y = step(y);
    }
    for (std::uint64_t k = 0; k < r && g == 1; k += kBatch) {
      saved = y;
      const std::uint64_t steps = std::min(kBatch, r - k);
      for (std::uint64_t i = 0; i < steps; ++i) {
        y = step(y);
        // The difference of two residues in form is the form of their
        // difference, so the gcd below sees the true differences times R,
        // and R is a unit modulo n.
        product = m.mul(product, x > y ? x - y : y - x);
      }
      g = std::gcd(product, n);
    }
  }
  if (g == n) {
    // Replay the last batch step by step from where it started.
    y = saved;
    do {
      y = step(y);
      g = std::gcd(x > y ? x - y : y - x, n);
    } while (g == 1);
  }
  return g;  // n when this c failed
}

}  // namespace

std::uint64_t find_divisor_rho(std::uint64_t n) noexcept {
  const Montgomery m(n);
  // Each c gives a different pseudo-random map; a run fails only when both
  // cycles close together, so a new c soon succeeds.  The number of c tried
  // is not bounded by a proof, but every composite below 2^64 is split by
  // a small c in practice, which the tests of hard inputs check.
  for (std::uint64_t c = 1;; ++c) {
    const std::uint64_t g = brent_run(m, m.to_form(c));
    if (g != n) {
      return g;
    }
  }
}

}  // namespace factor::detail
