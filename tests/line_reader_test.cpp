// Lines of a file descriptor as the batch tool reads them: the start of
// the input, however the bytes arrive.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "cli/descriptors.h"
#include "line_reader.h"

namespace {

constexpr std::size_t kKeep = 128;

// The lines read from a pipe into which `pieces` are written one by one,
// with a pause after each, so that the reader gets them in separate reads.
std::vector<std::string> lines_of_pieces(const std::vector<std::string>& pieces) {
  int fds[2];
  EXPECT_TRUE(testing_cli::make_pipe(fds));
  std::thread writer([&] {
    for (const std::string& piece : pieces) {
      EXPECT_TRUE(testing_cli::write_all(fds[1], piece));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    testing_cli::close_descriptor(fds[1]);
  });
  cli::LineReader reader(fds[0], kKeep);
  std::vector<std::string> lines;
  for (std::string line; reader.next(line);) {
    lines.push_back(line);
  }
  writer.join();
  testing_cli::close_descriptor(fds[0]);
  return lines;
}

using Lines = std::vector<std::string>;

TEST(LineReader, DropsAByteOrderMarkThatArrivesByteByByte) {
  EXPECT_EQ(lines_of_pieces({"\xEF", "\xBB", "\xBF", "12\n", "13"}), (Lines{"12", "13"}));
  EXPECT_EQ(lines_of_pieces({"\xEF\xBB", "\xBF\n"}), (Lines{""}));
  EXPECT_EQ(lines_of_pieces({"\xEF\xBB\xBF"}), Lines{});
}

TEST(LineReader, KeepsWhatOnlyLooksLikeTheStartOfAMark) {
  EXPECT_EQ(lines_of_pieces({"\xEF", "\xBB"}), (Lines{"\xEF\xBB"}));
  EXPECT_EQ(lines_of_pieces({"\xEF", "\xBB" "12\n"}), (Lines{"\xEF\xBB" "12"}));
  EXPECT_EQ(lines_of_pieces({"12\n", "\xEF\xBB\xBF" "13\n"}), (Lines{"12", "\xEF\xBB\xBF" "13"}));
}

}  // namespace
