// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The processors this process may run on: its affinity mask, in the
// processor group that it runs in.
#include <windows.h>

#include <bit>
#include <cstdint>
#include <thread>

#include "cli/processors.h"

namespace cli {

unsigned usable_processors() {
  DWORD_PTR process_mask = 0;
  DWORD_PTR system_mask = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process_mask, &system_mask) != 0) {
    const int count = std::popcount(static_cast<std::uint64_t>(process_mask));
    if (count > 0) {
      return static_cast<unsigned>(count);
    }
  }
  const unsigned reported = std::thread::hardware_concurrency();
  return reported > 0 ? reported : 1U;
}

}  // namespace cli
