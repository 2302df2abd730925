// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT
#include "app/platform_threads.h"

#include <QGuiApplication>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace app {
namespace {

// The scheduling state of one thread of this process from
// /proc/self/task/TID/stat: the letter after the command name, which is in
// parentheses and may itself hold blanks and parentheses.  '?' when it
// cannot be read.
char threadState(const std::string& tid) {
  std::FILE* file = std::fopen(("/proc/self/task/" + tid + "/stat").c_str(), "r");
  if (file == nullptr) return '?';
  char buffer[512];
  const std::size_t size = std::fread(buffer, 1, sizeof(buffer) - 1, file);
  static_cast<void>(std::fclose(file));  // read only: what was read stands
  const std::string stat(buffer, size);
  const std::size_t end = stat.rfind(')');
  return end != std::string::npos && end + 2 < stat.size() ? stat[end + 2] : '?';
}

// Whether some thread of this process but the calling one is runnable
// ('R').  Without /proc nothing is known, and nothing is waited for.
bool anotherThreadRunnable() {
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return false;
  const std::string self = std::to_string(gettid());
  bool runnable = false;
  while (const dirent* entry = readdir(tasks)) {
    const std::string tid = entry->d_name;
    if (tid == "." || tid == ".." || tid == self) continue;
    if (threadState(tid) == 'R') {
      runnable = true;
      break;
    }
  }
  closedir(tasks);
  return runnable;
}

}  // namespace

bool waitUntilOtherThreadsAsleep(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (anotherThreadRunnable()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void letPlatformThreadsSettle(std::chrono::milliseconds limit) {
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    waitUntilOtherThreadsAsleep(limit);
  }
}

}  // namespace app
