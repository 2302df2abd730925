// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The benchmark's input sets, generated the same way on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// Whether n < 2^63 is prime, by the divisor search itself.
bool is_prime(std::uint64_t n);

// p * q for a random 31-bit prime p and a random 32-bit prime q, below 2^63.
std::vector<std::int64_t> semiprimes(std::size_t count);
// Random primes of 63 bits: from 2^62 to 2^63 - 1.
std::vector<std::int64_t> random_primes(std::size_t count);
// Random odd numbers of 63 bits.
std::vector<std::int64_t> random_numbers(std::size_t count);
// Uniform random numbers in [1, 2^bits), even ones too.
std::vector<std::int64_t> uniform_numbers(std::size_t count, unsigned bits);
// Products of two random primes, each in [2^low_exponent, 2^high_exponent)
// (exponents may be fractional), the product below 2^63; `seed` picks the
// sequence.
std::vector<std::int64_t> products_of_two_primes(std::size_t count, double low_exponent,
                                                 double high_exponent, std::uint64_t seed);
// Balanced semiprimes of `bits` bits (40 to 62): both primes in
// [2^((bits-1)/2), 2^(bits/2)), so the product has bits - 1 or bits bits.
std::vector<std::int64_t> balanced_semiprimes(unsigned bits, std::size_t count);

// Random numbers of exactly `bits` bits (1 to 63): from 2^(bits-1) to
// 2^bits - 1, evenly.
std::vector<std::int64_t> numbers_of_bits(unsigned bits, std::size_t count);

struct Set {
  std::string name;
  std::vector<std::int64_t> numbers;
};

// The three sets, `count` numbers each (the semiprimes a twentieth of
// that, each being a hundred times slower to factor).
std::vector<Set> all_sets(std::size_t count);

}  // namespace bench
