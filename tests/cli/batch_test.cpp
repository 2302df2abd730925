// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The batch tool's answering of many lines: on several threads it must
// write exactly what one thread writes, in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <random>
#include <string>
#include <system_error>
#include <thread>

#include "cli/answer.h"
#include "cli/batch.h"
#include "cli/line_blocks.h"
#include "cli/output.h"
#include "tests/cli/descriptors.h"

namespace {

constexpr std::size_t kKeep = 128;

// A file that is removed again when the test ends.
class TempFile {
 public:
  explicit TempFile(const std::string& contents) : fd_(testing_cli::make_temp_file(path_)) {
    EXPECT_GE(fd_, 0);
    EXPECT_TRUE(testing_cli::write_all(fd_, contents));
    testing_cli::rewind(fd_);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  TempFile(TempFile&&) = delete;
  TempFile& operator=(TempFile&&) = delete;
  ~TempFile() { testing_cli::remove_temp_file(fd_, path_); }
  [[nodiscard]] int fd() const { return fd_; }

  [[nodiscard]] std::string contents() const { return testing_cli::read_from_start(fd_); }

 private:
  std::string path_;
  int fd_ = -1;
};

struct Result {
  std::string output;
  bool any_message;
};

Result answer_with_threads(const std::string& input, unsigned threads,
                           const cli::ThreadStarter& start = cli::start_thread) {
  const TempFile in(input);
  const TempFile out_file("");
  cli::BlockReader reader(in.fd(), kKeep, cli::kLineBlockBytes);
  cli::Output out(out_file.fd());
  const bool any_message = cli::answer_lines(reader, out, threads, start);
  EXPECT_TRUE(out.flush());
  return {out_file.contents(), any_message};
}

// Lines of every kind: numbers small and large, hexadecimal, signs,
// messages, blanks, Cyrillic, empty lines and overlong ones.
std::string mixed_lines(std::size_t count, bool with_messages) {
  std::mt19937_64 random(count);
  const char* const fixed[] = {"12", "$1F", " +0x7ffffffffffffff", "9223372036854775783",
                               "1",  "x10", "4611686014132420609", "  42abc"};
  const char* const refused[] = {"-5", "", "число", "00000000000000000000001", "abc"};
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t r = random();
    if (with_messages && r % 7 == 0) {
      text += refused[r / 7 % 5];
    } else if (r % 3 == 0) {
      text += fixed[r / 3 % 8];
    } else {
      text += std::to_string((r >> 1U) | 1U);  // 1 to 2^63 - 1
    }
    text += r % 11 == 0 ? "\r\n" : "\n";
  }
  return text;
}

TEST(Batch, ManyThreadsWriteWhatOneThreadWrites) {
  // Within the first block, around its size, many blocks, and one line
  // without its "\n".
  for (const std::size_t count :
       {std::size_t{40}, std::size_t{60}, std::size_t{70}, std::size_t{2048}, std::size_t{9000}}) {
    for (const bool with_messages : {false, true}) {
      std::string input = mixed_lines(count, with_messages);
      input += "360";
      const Result one = answer_with_threads(input, 1);
      const Result many = answer_with_threads(input, 4);
      EXPECT_EQ(many.output, one.output) << count;
      EXPECT_EQ(many.any_message, one.any_message) << count;
      EXPECT_EQ(one.any_message, with_messages) << count;
      EXPECT_EQ(std::count(one.output.begin(), one.output.end(), '\n'),
                static_cast<std::ptrdiff_t>(count + 1));
    }
  }
}

TEST(Batch, AnswersLongerThanTheirLinesAreWrittenInParts) {
  // An empty line's message takes 36 bytes, a power of two's factors six
  // times its line: far more than a block's room for answers.
  const std::string powers = [] {
    std::string text;
    for (int i = 0; i < 20000; ++i) {
      text += "4611686018427387904\n";
    }
    return text;
  }();
  for (const std::string& input : {std::string(300000, '\n'), powers}) {
    const Result one = answer_with_threads(input, 1);
    const Result many = answer_with_threads(input, 4);
    EXPECT_EQ(many.output, one.output);
    EXPECT_EQ(std::count(many.output.begin(), many.output.end(), '\n'),
              std::count(input.begin(), input.end(), '\n'));
  }
}

TEST(Batch, AnswersInInputOrder) {
  // Distinct inputs, each answered on its own for the expected text: any
  // reordering of the lines shows.
  std::string input;
  std::string expected;
  for (std::uint64_t n = 1000000; n < 1006000; ++n) {
    input += std::to_string(n * 1000003) + "\n";
    expected += cli::answer_for(std::to_string(n * 1000003)).line + "\n";
  }
  EXPECT_EQ(answer_with_threads(input, 8).output, expected);
}

TEST(Batch, StopsAfterAFailedWrite) {
  const TempFile in(mixed_lines(20000, false));
  const int full = testing_cli::failing_output();
  ASSERT_GE(full, 0);
  cli::BlockReader reader(in.fd(), kKeep, cli::kLineBlockBytes);
  cli::Output out(full);
  cli::answer_lines(reader, out, 4);  // must come back, threads joined
  EXPECT_NE(out.error(), 0);
  testing_cli::close_descriptor(full);
}

// A platform that starts only the first `allowed` threads asked of it, as
// under a small address-space or process limit.
struct ScarceThreadsCase {
  unsigned asked;
  unsigned allowed;
};

void PrintTo(const ScarceThreadsCase& c, std::ostream* os) {
  *os << c.asked << " threads asked, " << c.allowed << " allowed";
}

class BatchScarceThreads : public ::testing::TestWithParam<ScarceThreadsCase> {};

TEST_P(BatchScarceThreads, AnswersEveryLineWithTheThreadsItGot) {
  const std::string input = mixed_lines(5000, true);
  unsigned started = 0;
  unsigned asked = 0;
  const cli::ThreadStarter scarce = [&](std::function<void()> work, std::size_t stack_bytes) {
    ++asked;
    if (started == GetParam().allowed) {
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    ++started;
    return cli::start_thread(std::move(work), stack_bytes);
  };
  const Result one = answer_with_threads(input, 1);
  const Result scarce_run = answer_with_threads(input, GetParam().asked, scarce);
  EXPECT_EQ(scarce_run.output, one.output);
  EXPECT_EQ(scarce_run.any_message, one.any_message);
  EXPECT_LE(started, GetParam().allowed);
  // Once the platform has said no, no more threads are asked for.
  EXPECT_LE(asked, GetParam().allowed + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, BatchScarceThreads,
                         ::testing::Values(ScarceThreadsCase{4, 0}, ScarceThreadsCase{4, 1},
                                           ScarceThreadsCase{4, 3}, ScarceThreadsCase{8, 7}));

// The answering run on a thread of its own between two pipes, so that the
// test writes the input bit by bit and sees each answer as it comes out.
class PipedRun {
 public:
  explicit PipedRun(unsigned threads, cli::ThreadStarter start = cli::start_thread)
      : start_(std::move(start)) {
    EXPECT_TRUE(testing_cli::make_pipe(in_));
    EXPECT_TRUE(testing_cli::make_pipe(out_));
    tool_ = std::thread([this, threads] {
      cli::BlockReader reader(in_[0], kKeep, cli::kLineBlockBytes);
      cli::Output out(out_[1]);
      cli::answer_lines(reader, out, threads, start_);
      EXPECT_TRUE(out.flush());
      testing_cli::close_descriptor(out_[1]);
    });
    collector_ = std::thread([this] {
      char buffer[4096];
      for (long got = 0; (got = testing_cli::read_some(out_[0], buffer, sizeof buffer)) > 0;) {
        {
          const std::lock_guard<std::mutex> lock(mutex_);
          output_.append(buffer, static_cast<std::size_t>(got));
        }
        arrived_.notify_all();
      }
    });
  }
  PipedRun(const PipedRun&) = delete;
  PipedRun& operator=(const PipedRun&) = delete;
  PipedRun(PipedRun&&) = delete;
  PipedRun& operator=(PipedRun&&) = delete;
  ~PipedRun() { finish(); }

  void write(std::string_view bytes) const { EXPECT_TRUE(testing_cli::write_all(in_[1], bytes)); }

  // Waits until the run has read all that was written, for a minute at most.
  void wait_until_read() const {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (testing_cli::unread_bytes(in_[0]) > 0 && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  }

  // Waits until `count` answer lines have come, for a minute at most (a
  // bound for a broken tool, far beyond what a working one takes); gives
  // the lines that came.
  std::size_t wait_for_lines(std::size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto lines = [this] {
      return static_cast<std::size_t>(std::count(output_.begin(), output_.end(), '\n'));
    };
    arrived_.wait_for(lock, std::chrono::minutes(1), [&] { return lines() >= count; });
    return lines();
  }

  // Ends the input, waits for the run to end and gives all its output.
  std::string finish() {
    if (tool_.joinable()) {
      testing_cli::close_descriptor(in_[1]);
      tool_.join();
      collector_.join();
      testing_cli::close_descriptor(in_[0]);
      testing_cli::close_descriptor(out_[0]);
    }
    return output_;
  }

 private:
  cli::ThreadStarter start_;
  int in_[2] = {-1, -1};
  int out_[2] = {-1, -1};
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::string output_;
  std::thread tool_;
  std::thread collector_;
};

TEST(BatchPiped, WritesEveryAnswerWhileTheNextLineIsIncomplete) {
  // Hard numbers, a few milliseconds of work per block, so that the
  // threads are still answering the last lines when the half line comes.
  std::string lines;
  for (int i = 0; i < 300; ++i) {
    lines += "9223372021822390277\n";
  }
  const std::string answers = answer_with_threads(lines, 1).output;
  for (const unsigned threads : {1U, 2U, 8U}) {
    PipedRun run(threads);
    run.write(lines);
    run.wait_until_read();
    run.write("7");
    EXPECT_EQ(run.wait_for_lines(300), 300U) << threads << " threads";
    run.write("\n");
    EXPECT_EQ(run.finish(), answers + "1,7\n") << threads << " threads";
  }
}

TEST(BatchPiped, TakesTheThreadsOnceTheInputComesFasterThanOneAnswersIt) {
  std::atomic<unsigned> started{0};
  const cli::ThreadStarter counting = [&](std::function<void()> work, std::size_t stack_bytes) {
    ++started;
    return cli::start_thread(std::move(work), stack_bytes);
  };
  PipedRun run(4, counting);
  // One line at a time, each answered before the next comes: one thread.
  std::string expected;
  for (std::size_t i = 1; i <= 20; ++i) {
    run.write("12\n");
    expected += "1,2,2,3\n";
    ASSERT_EQ(run.wait_for_lines(i), i);
  }
  EXPECT_EQ(started.load(), 0U);
  // Then far more than one block at once.
  const std::string burst = mixed_lines(20000, true);
  run.write(burst);
  expected += answer_with_threads(burst, 1).output;
  EXPECT_EQ(run.finish(), expected);
  EXPECT_GE(started.load(), 2U);  // the writing thread and a worker at least
}

TEST(Batch, EmptyInputWritesNothing) {
  const Result r = answer_with_threads("", 4);
  EXPECT_EQ(r.output, "");
  EXPECT_FALSE(r.any_message);
}

}  // namespace
