// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The divisor search on any 64-bit value: the first eight bytes are n, the
// next eight the value that q holds before the call.
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "factor/mnogitel.h"
#include "fuzz/check.h"
#include "fuzz/model.h"
#include "tests/oracle/slow_prime.h"

namespace {

std::int64_t take(const std::uint8_t*& data, std::size_t& size) {
  std::uint8_t bytes[8] = {};
  const std::size_t n = size < 8 ? size : 8;
  std::memcpy(bytes, data, n);
  data += n;
  size -= n;
  std::int64_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// No integer from 2 to d - 1 divides n, given that d is a prime divisor of n
// and q = n / d.  When d is above the cube root of n, q is below d squared,
// so q is either 1 or a prime at least d; a prime below d dividing n would
// divide q and leave it composite or smaller than d.  Otherwise d is at most
// the cube root of 2^63, 2^21, and every candidate is tried.
bool no_smaller_divisor(std::uint64_t n, std::uint64_t d, std::uint64_t q) {
  const model::u128 cube = model::u128{d} * d * d;
  if (cube > n) {
    return q == 1 || (q >= d && oracle::is_prime(q));
  }
  for (std::uint64_t k = 2; k < d; ++k) {
    if (n % k == 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::int64_t n = take(data, size);
  const std::int64_t q_before = take(data, size);
  std::int64_t d = q_before ^ 1;
  std::int64_t q = q_before;
  factor::mnogitel(n, d, q);

  if (n < 2) {
    FUZZ_CHECK(d == 2 && q == q_before,
               "n %" PRId64 ": d %" PRId64 " q %" PRId64 " (was %" PRId64 ")", n, d, q, q_before);
    return 0;
  }
  FUZZ_CHECK(d >= 2 && d <= n, "n %" PRId64 ": d %" PRId64 " out of range", n, d);
  const auto un = static_cast<std::uint64_t>(n);
  const auto ud = static_cast<std::uint64_t>(d);
  FUZZ_CHECK(un % ud == 0, "n %" PRId64 ": d %" PRId64 " does not divide it", n, d);
  FUZZ_CHECK(q == n / d, "n %" PRId64 ": d %" PRId64 " but q %" PRId64, n, d, q);
  FUZZ_CHECK(oracle::is_prime(ud), "n %" PRId64 ": d %" PRId64 " is not prime", n, d);
  FUZZ_CHECK(no_smaller_divisor(un, ud, static_cast<std::uint64_t>(q)),
             "n %" PRId64 ": d %" PRId64 " is not the smallest divisor", n, d);
  return 0;
}
