// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Threads through POSIX threads, which take a stack size; a stack of the
// tool's own through mmap and the ucontext calls; the limits from
// getrlimit and, on Linux, the mapped size from /proc.
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <system_error>
#include <utility>

#include "cli/work_thread.h"

namespace cli {

struct WorkThread::Handle {
  std::function<void()> work;
  pthread_t thread{};
  bool joinable = false;
};

WorkThread::WorkThread(std::function<void()> work, std::size_t stack_bytes)
    : handle_(new Handle{std::move(work)}) {
  pthread_attr_t attributes;
  int error = pthread_attr_init(&attributes);
  if (error == 0) {
    error = pthread_attr_setstacksize(&attributes, stack_bytes);
    if (error == 0) {
      const auto run = [](void* handle) -> void* {
        static_cast<Handle*>(handle)->work();
        return nullptr;
      };
      error = pthread_create(&handle_->thread, &attributes, run, handle_.get());
    }
    pthread_attr_destroy(&attributes);
  }
  if (error != 0) {
    throw std::system_error(error, std::generic_category(), "cannot start a thread");
  }
  handle_->joinable = true;
}

void WorkThread::Join::operator()(Handle* handle) const {
  if (handle->joinable) {
    pthread_join(handle->thread, nullptr);
  }
  delete handle;
}

bool main_stack_allows(std::size_t bytes) {
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return true;
  }
  return limit.rlim_cur >= bytes;
}

namespace {

// What the stack of one's own runs and where it returns to: makecontext
// passes only int arguments to the function it starts.
thread_local const std::function<void()>* own_stack_work = nullptr;
thread_local ucontext_t own_stack_return;

}  // namespace

bool run_on_own_stack(const std::function<void()>& work, std::size_t stack_bytes) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t size = (stack_bytes + page - 1) / page * page + page;
  void* memory =
      mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (memory == MAP_FAILED) {
    return false;
  }
  // The lowest page is a guard: an overflow faults there rather than
  // writing over other memory.
  ucontext_t context{};
  const bool ready = mprotect(memory, page, PROT_NONE) == 0 && getcontext(&context) == 0;
  if (ready) {
    context.uc_stack.ss_sp = static_cast<char*>(memory) + page;
    context.uc_stack.ss_size = size - page;
    context.uc_link = &own_stack_return;
    own_stack_work = &work;
    makecontext(
        &context, [] { (*own_stack_work)(); }, 0);
    swapcontext(&own_stack_return, &context);
    own_stack_work = nullptr;
  }
  munmap(memory, size);
  return ready;
}

std::size_t address_space_left() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return SIZE_MAX;
  }
  // The first field of statm: the pages mapped now.
  std::size_t pages = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) {
    return 0;  // unknown: grow no further
  }
  const bool read = std::fscanf(statm, "%zu", &pages) == 1;
  static_cast<void>(std::fclose(statm));  // read only: what was read stands
  const auto page_bytes = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t mapped = pages * page_bytes;
  if (!read || mapped >= limit.rlim_cur) {
    return 0;
  }
  return static_cast<std::size_t>(limit.rlim_cur) - mapped;
}

}  // namespace cli
