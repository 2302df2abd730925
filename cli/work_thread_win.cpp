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
    : handle_(std::make_unique<Handle>()) {
  handle_->thread = std::thread(std::move(work));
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
  if (handle_ && handle_->thread.joinable()) {
    handle_->thread.join();
  }
}

bool main_stack_allows(std::size_t /*bytes*/) { return true; }

std::size_t address_space_left() { return SIZE_MAX; }

}  // namespace cli
