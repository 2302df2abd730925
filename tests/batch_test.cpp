// The batch tool's answering of many lines: on several threads it must
// write exactly what one thread writes, in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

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
  const cli::ThreadStarter scarce = [&](std::function<void()> work, std::size_t stack_bytes) {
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
  EXPECT_LE(started, GetParam().allowed);  // threads start as the work needs them
}

INSTANTIATE_TEST_SUITE_P(Table, BatchScarceThreads,
                         ::testing::Values(ScarceThreadsCase{4, 0}, ScarceThreadsCase{4, 1},
                                           ScarceThreadsCase{4, 3}, ScarceThreadsCase{8, 7}));

TEST(Batch, EmptyInputWritesNothing) {
  const Result r = answer_with_threads("", 4);
  EXPECT_EQ(r.output, "");
  EXPECT_FALSE(r.any_message);
}

}  // namespace
