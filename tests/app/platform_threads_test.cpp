// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Waiting at the end until the other threads are asleep (Linux).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/platform_threads.h"

namespace {

using namespace std::chrono_literals;

// A thread that keeps a processor busy until it is told to sleep, and then
// sleeps until it is told to end.
class BusyThread {
 public:
  explicit BusyThread(std::chrono::milliseconds busyFor)
      : thread_([this, busyFor] {
          const auto until = std::chrono::steady_clock::now() + busyFor;
          while (!stopBusy_ && std::chrono::steady_clock::now() < until) {
          }
          asleep_ = true;
          std::unique_lock lock(mutex_);
          wake_.wait(lock, [this] { return end_; });
        }) {}
  BusyThread(const BusyThread&) = delete;
  BusyThread& operator=(const BusyThread&) = delete;
  ~BusyThread() {
    stopBusy_ = true;
    {
      std::lock_guard lock(mutex_);
      end_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  [[nodiscard]] bool goneToSleep() const { return asleep_; }

 private:
  std::atomic<bool> stopBusy_{false};
  std::atomic<bool> asleep_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool end_ = false;
  std::thread thread_;
};

TEST(OtherThreadsAsleep, AtOnceWhenTheyAlreadySleep) {
  BusyThread sleeper(0ms);
  while (!sleeper.goneToSleep()) std::this_thread::yield();
  EXPECT_TRUE(app::waitUntilOtherThreadsAsleep(10s));
}

TEST(OtherThreadsAsleep, WaitsForABusyThreadToSleep) {
  BusyThread busy(200ms);
  EXPECT_TRUE(app::waitUntilOtherThreadsAsleep(30s));
  EXPECT_TRUE(busy.goneToSleep());
}

TEST(OtherThreadsAsleep, GivesUpAtTheLimit) {
  BusyThread busy(1h);
  EXPECT_FALSE(app::waitUntilOtherThreadsAsleep(50ms));
  EXPECT_FALSE(busy.goneToSleep());
}

}  // namespace
