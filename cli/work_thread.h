// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Threads whose stack size the tool chooses itself, and the limits that
// the stack and the address space must fit into; one source file per
// platform.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace cli {

// The stack of every thread that answers lines, and of the work under a
// small stack limit: many times the divisor search's deepest path as
// measured (doc/performance.md), yet little address space under a small
// limit, where the platform's default (on Linux, the stack limit itself)
// would cost much.
constexpr std::size_t kWorkStackBytes = std::size_t{256} << 10U;

// A thread running one piece of work; destroying it waits for the work to
// end.
class WorkThread {
 public:
  // Starts `work` on a new thread with a stack of `stack_bytes`; throws
  // std::system_error when the platform cannot start one, std::bad_alloc
  // when memory is short.
  WorkThread(std::function<void()> work, std::size_t stack_bytes);
  WorkThread(WorkThread&& other) noexcept = default;
  // Waits for this thread's own work first.
  WorkThread& operator=(WorkThread&& other) noexcept = default;
  WorkThread(const WorkThread&) = delete;
  WorkThread& operator=(const WorkThread&) = delete;
  ~WorkThread() = default;

  // Waits until the work has ended.
  void join() { handle_.reset(); }

 private:
  struct Handle;
  // Waits for the thread, then frees its handle.
  struct Join {
    void operator()(Handle* handle) const;
  };
  std::unique_ptr<Handle, Join> handle_;
};

// Whether the calling thread, the process's first, may grow its stack to
// `bytes`: false under a smaller stack limit (ulimit -s).
bool main_stack_allows(std::size_t bytes);

// Runs `work` on the calling thread, on a stack of `stack_bytes` mapped
// for it, where no stack limit applies and no new thread is needed, and
// gives true; false, without running it, when the memory for that stack
// cannot be had.  `work` must not let an exception out.
bool run_on_own_stack(const std::function<void()>& work, std::size_t stack_bytes);

// The address space that this process may still map (ulimit -v), or
// SIZE_MAX when there is no such limit.
std::size_t address_space_left();

}  // namespace cli
