// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Writes factor/detail/base2_pseudoprimes_table.inc: every odd composite
// below 2^40 that is a strong probable prime to base 2.  It shares no code
// with the library: the sieve, the order of 2 and the Montgomery test here
// are its own.
//
// The method.  A composite n below 2^40 has a prime factor p below 2^20.
// If n passes the strong test to base 2, then 2^(n-1) = 1 mod n, so also
// mod p, and the order d of 2 modulo p divides n - 1.  A sieve by the odd
// primes below 2^20 marks every odd multiple of p from p^2 on as composite,
// and as ruled out where d does not divide n - 1.  The prime factors of n
// that no prime marks are those above the square root of n, so there is
// at most one, P, and n = m * P with every prime of m marking n.  Then the
// order of 2 modulo P divides both n - 1 and P - 1, so it divides
// n - 1 - m * (P - 1) = m - 1: 2^(m-1) = 1 mod P, which rules out nearly
// all the rest (n = 3P, say, would need P to divide 3).  Each step only
// rules out numbers that cannot pass, and the strong test, run on every
// composite that is left, decides.  The test is exact: its Montgomery
// products are below n^2 + n * 2^64 < 2^105.
//
//     g++ -std=c++20 -O2 -pthread tools/make_base2_pseudoprimes.cpp -o make_base2_pseudoprimes
//     ./make_base2_pseudoprimes > factor/detail/base2_pseudoprimes_table.inc
//
// A few hours of processor time, spread over every processor.
// `./make_base2_pseudoprimes BITS` stops at 2^BITS (at least 2^24) instead,
// to check the program against lists known by other means.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <thread>
#include <vector>

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

constexpr unsigned kRootBits = 20;    // the sieve's primes are below 2^20
constexpr u64 kSpan = u64{1} << 22U;  // numbers per segment
constexpr u64 kSegmentsPerTask = 64;

struct SievePrime {
  u64 p;
  u64 order;  // of 2 modulo p
};

// The odd primes below 2^20 with the order of 2 modulo each.
std::vector<SievePrime> sieve_primes() {
  constexpr u64 kRoot = u64{1} << kRootBits;
  std::vector<bool> composite(kRoot, false);
  std::vector<SievePrime> primes;
  for (u64 p = 3; p < kRoot; p += 2) {
    if (composite[p]) {
      continue;
    }
    for (u64 m = p * p; m < kRoot; m += 2 * p) {
      composite[m] = true;
    }
    // The order divides p - 1: the least divisor e of p - 1 with 2^e = 1.
    u64 order = p - 1;
    for (u64 e = 1; e * e <= p - 1; ++e) {
      if ((p - 1) % e != 0) {
        continue;
      }
      for (const u64 candidate : {e, (p - 1) / e}) {
        u64 x = 1;
        u64 base = 2;
        for (u64 k = candidate; k != 0; k >>= 1U) {
          if ((k & 1U) != 0) {
            x = x * base % p;
          }
          base = base * base % p;
        }
        if (x == 1) {
          order = std::min(order, candidate);
        }
      }
    }
    primes.push_back({p, order});
  }
  return primes;
}

// Montgomery arithmetic modulo an odd n below 2^40, R = 2^64.
struct Montgomery {
  u64 n;
  u64 n_neg_inverse;  // -1/n mod 2^64
  u64 one;            // R mod n

  explicit Montgomery(u64 modulus) : n(modulus) {
    u64 inverse = modulus;  // right to 3 bits, each step doubles them
    for (int i = 0; i < 5; ++i) {
      inverse *= 2 - modulus * inverse;
    }
    n_neg_inverse = 0 - inverse;
    one = (~u64{0} % modulus + 1) % modulus;  // 2^64 mod n
  }

  [[nodiscard]] u64 multiply(u64 a, u64 b) const {
    const u128 t = u128{a} * b;
    const u64 m = static_cast<u64>(t) * n_neg_inverse;
    const u64 u = static_cast<u64>((t + u128{m} * n) >> 64U);
    return u >= n ? u - n : u;
  }
  [[nodiscard]] u64 twice(u64 a) const {
    const u64 s = a + a;
    return s >= n ? s - n : s;
  }
};

// The strong test to base 2 on four odd numbers side by side (their
// squarings do not wait for each other).
std::array<bool, 4> strong_base_2(const std::array<u64, 4>& numbers) {
  std::array<Montgomery, 4> m{Montgomery(numbers[0]), Montgomery(numbers[1]),
                              Montgomery(numbers[2]), Montgomery(numbers[3])};
  std::array<u64, 4> d{};
  std::array<int, 4> twos{};
  u64 all = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    d[k] = numbers[k] - 1;
    for (; (d[k] & 1U) == 0; d[k] >>= 1U) {
      ++twos[k];
    }
    all |= d[k];
  }
  std::array<u64, 4> x{m[0].one, m[1].one, m[2].one, m[3].one};
  for (int bit = 63 - __builtin_clzll(all); bit >= 0; --bit) {
    for (std::size_t k = 0; k < 4; ++k) {
      x[k] = m[k].multiply(x[k], x[k]);
      if (((d[k] >> static_cast<unsigned>(bit)) & 1U) != 0) {
        x[k] = m[k].twice(x[k]);
      }
    }
  }
  std::array<bool, 4> pass{};
  for (std::size_t k = 0; k < 4; ++k) {
    const u64 minus_one = numbers[k] - m[k].one;
    pass[k] = x[k] == m[k].one || x[k] == minus_one;
    for (int i = 1; i < twos[k] && !pass[k]; ++i) {
      x[k] = m[k].multiply(x[k], x[k]);
      pass[k] = x[k] == minus_one;
    }
  }
  return pass;
}

// Where each sieve prime's next odd multiple (from p^2 on) lies, and
// (multiple - 1) mod order, carried from segment to segment.
struct Marker {
  u64 next;
  u64 residue;
};

Marker first_marker(const SievePrime& s, u64 low) {
  u64 m = std::max(s.p * s.p, (low + s.p - 1) / s.p * s.p);
  if ((m & 1U) == 0) {
    m += s.p;
  }
  return {m, (m - 1) % s.order};
}

constexpr std::uint8_t kComposite = 1;
constexpr std::uint8_t kRuledOut = 2;

// 2^e mod q, by plain remainders of 128-bit products.
u64 power_of_two(u64 e, u64 q) {
  if (e < 64) {
    return (u64{1} << e) % q;  // the common case, without 128-bit remainders
  }
  u64 x = 1 % q;
  u64 base = 2 % q;
  for (; e != 0; e >>= 1U) {
    if ((e & 1U) != 0) {
      x = static_cast<u64>(u128{x} * base % q);
    }
    base = static_cast<u64>(u128{base} * base % q);
  }
  return x;
}

// Whether the composite n, every prime of which up to its square root
// marked it without ruling it out, can still pass: `marked` is the product
// of those primes other than 3 (3 passes every odd multiple, so the sieve
// leaves it out of the product).
bool may_pass(u64 n, u64 marked) {
  u64 rest = marked == 1 ? n : n / marked;
  while (rest % 3 == 0) {
    rest /= 3;
  }
  if (marked != 1) {
    for (u64 g = std::gcd(rest, marked); g != 1; g = std::gcd(rest, g)) {
      rest /= g;
    }
  }
  // rest is now 1 or the one prime P above the square root of n.
  return rest == 1 || power_of_two(n / rest - 1, rest) == 1;
}

// The pseudoprimes of the segments [first, last) of kSpan numbers each.
std::vector<u64> task(u64 first, u64 last, u64 bound, const std::vector<SievePrime>& primes) {
  std::vector<Marker> markers;
  markers.reserve(primes.size());
  for (const SievePrime& s : primes) {
    markers.push_back(first_marker(s, first * kSpan));
  }
  std::vector<std::uint8_t> state(kSpan / 2);  // entry i: low + 2i + 1
  std::vector<u64> marked(kSpan / 2);
  std::vector<u64> candidates;
  std::vector<u64> found;
  for (u64 segment = first; segment < last; ++segment) {
    const u64 low = segment * kSpan;
    const u64 high = std::min(low + kSpan, bound);
    std::fill(state.begin(), state.end(), 0);
    std::fill(marked.begin(), marked.end(), 1);
    for (std::size_t i = 0; i < primes.size(); ++i) {
      const u64 p = primes[i].p;
      const u64 order = primes[i].order;
      Marker& mark = markers[i];
      if (p == 3) {
        for (; mark.next < high; mark.next += 6) {
          state[(mark.next - low) / 2] |= kComposite;
        }
        continue;
      }
      const u64 step = 2 * p % order;
      for (; mark.next < high; mark.next += 2 * p) {
        const u64 at = (mark.next - low) / 2;
        if (mark.residue == 0) {
          state[at] |= kComposite;
          marked[at] *= p;
        } else {
          state[at] |= kComposite | kRuledOut;
        }
        mark.residue += step;
        if (mark.residue >= order) {
          mark.residue -= order;
        }
      }
    }
    candidates.clear();
    for (u64 n = low + 1; n < high; n += 2) {
      const u64 at = (n - low) / 2;
      if (state[at] == kComposite && may_pass(n, marked[at])) {
        candidates.push_back(n);
      }
    }
    while (candidates.size() % 4 != 0) {
      candidates.push_back(3);  // a prime: never kept
    }
    for (std::size_t i = 0; i < candidates.size(); i += 4) {
      const std::array<u64, 4> group{candidates[i], candidates[i + 1], candidates[i + 2],
                                     candidates[i + 3]};
      const std::array<bool, 4> pass = strong_base_2(group);
      for (std::size_t k = 0; k < 4; ++k) {
        if (pass[k] && group[k] != 3) {
          found.push_back(group[k]);
        }
      }
    }
  }
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned bits = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 40U;
  if (bits < 24 || bits > 40) {
    std::fprintf(stderr, "usage: make_base2_pseudoprimes [BITS from 24 to 40]\n");
    return 2;
  }
  const u64 bound = u64{1} << bits;
  const std::vector<SievePrime> primes = sieve_primes();
  const u64 segments = bound / kSpan;
  const u64 tasks = (segments + kSegmentsPerTask - 1) / kSegmentsPerTask;
  std::vector<std::vector<u64>> found(tasks);
  std::atomic<u64> next_task{0};
  const unsigned threads = std::max(1U, std::thread::hardware_concurrency());
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      for (u64 k = next_task++; k < tasks; k = next_task++) {
        const u64 first = k * kSegmentsPerTask;
        found[k] = task(first, std::min(first + kSegmentsPerTask, segments), bound, primes);
      }
    });
  }
  for (std::thread& w : workers) {
    w.join();
  }
  std::printf("// Generated by tools/make_base2_pseudoprimes.cpp; do not edit.\n");
  std::size_t count = 0;
  for (const std::vector<u64>& list : found) {
    for (const u64 n : list) {
      std::printf("%lluU,%s", static_cast<unsigned long long>(n), ++count % 6 == 0 ? "\n" : " ");
    }
  }
  std::printf("\n");
  std::fprintf(stderr, "%zu pseudoprimes below 2^%u\n", count, bits);
  return 0;
}
