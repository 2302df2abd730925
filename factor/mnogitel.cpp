#include "mnogitel.h"

#include "detail/smallest_prime_factor.h"

namespace factor {

void mnogitel(std::int64_t n, std::int64_t& d, std::int64_t& q) noexcept {
  d = 2;
  if (n < 2) {
    return;
  }
  if ((n & 1) == 0) {
    q = n / 2;  // half of all calls: no need to go further
    return;
  }
  const std::uint64_t p = detail::smallest_prime_factor(static_cast<std::uint64_t>(n));
  // p divides n and 2 <= p <= n < 2^63, so both values fit back into Int64.
  d = static_cast<std::int64_t>(p);
  q = static_cast<std::int64_t>(static_cast<std::uint64_t>(n) / p);
}

}  // namespace factor
