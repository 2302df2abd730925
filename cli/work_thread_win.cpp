// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Threads through the C++ library: Windows gives each the stack that the
// program's header reserves, and has neither a stack limit nor an
// address-space limit to fit into.
#include <cstdint>
#include <thread>
#include <utility>

#include "cli/work_thread.h"

namespace cli {

struct WorkThread::Handle {
  std::thread thread;
};

WorkThread::WorkThread(std::function<void()> work, std::size_t /*stack_bytes*/)
    : handle_(new Handle{std::thread(std::move(work))}) {}

void WorkThread::Join::operator()(Handle* handle) const {
  if (handle->thread.joinable()) {
    handle->thread.join();
  }
  delete handle;
}

bool main_stack_allows(std::size_t /*bytes*/) { return true; }

// Never needed: the first thread's stack is the one the header reserves.
bool run_on_own_stack(const std::function<void()>& work, std::size_t /*stack_bytes*/) {
  work();
  return true;
}

std::size_t address_space_left() { return SIZE_MAX; }

}  // namespace cli
