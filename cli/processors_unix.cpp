// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The processors this process may run on: its affinity mask.
#include <sched.h>

#include <thread>

#include "cli/processors.h"

namespace cli {

unsigned usable_processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    return count > 0 ? static_cast<unsigned>(count) : 1U;
  }
  const unsigned reported = std::thread::hardware_concurrency();
  return reported > 0 ? reported : 1U;
}

}  // namespace cli
