// Threads through POSIX threads, which take a stack size; the limits from
// getrlimit and, on Linux, the mapped size from /proc.
#include <pthread.h>
#include <sys/resource.h>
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
    : handle_(std::make_unique<Handle>()) {
  handle_->work = std::move(work);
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

WorkThread::WorkThread(WorkThread&& other) noexcept = default;

WorkThread& WorkThread::operator=(WorkThread&& other) noexcept {
  if (this != &other) {
    join();
    handle_ = std::move(other.handle_);
  }
  return *this;
}

WorkThread::~WorkThread() { join(); }

void WorkThread::join() {
  if (handle_ && handle_->joinable) {
    pthread_join(handle_->thread, nullptr);
    handle_->joinable = false;
  }
}

bool main_stack_allows(std::size_t bytes) {
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return true;
  }
  return limit.rlim_cur >= bytes;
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
  std::fclose(statm);
  const auto page_bytes = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t mapped = pages * page_bytes;
  if (!read || mapped >= limit.rlim_cur) {
    return 0;
  }
  return static_cast<std::size_t>(limit.rlim_cur) - mapped;
}

}  // namespace cli
