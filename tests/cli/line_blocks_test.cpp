// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Lines of a file descriptor as the batch tool reads them, in blocks:
// the start and the end of the input, lines across blocks, however the
// bytes arrive.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "cli/batch.h"
#include "cli/line_blocks.h"
#include "tests/cli/descriptors.h"

namespace {

constexpr std::size_t kKeep = 128;

// Every line of `reader`, read in blocks of at most `target` bytes.
std::vector<std::string> lines_of(cli::BlockReader& reader, std::size_t target) {
  std::vector<std::string> lines;
  cli::LineBlock block(cli::kLineBlockBytes);
  while (reader.fill(block, target)) {
    EXPECT_LE(block.size, block.bytes.size());
    std::string_view line;
    for (std::size_t pos = 0; cli::next_line(block, pos, kKeep, line);) {
      lines.emplace_back(line);
    }
  }
  return lines;
}

// The lines read from a pipe into which `pieces` are written one by one,
// with a pause after each, so that the reader gets them in separate reads.
std::vector<std::string> lines_of_pieces(const std::vector<std::string>& pieces,
                                         std::size_t target = cli::kLineBlockBytes) {
  int fds[2];
  EXPECT_TRUE(testing_cli::make_pipe(fds));
  std::thread writer([&] {
    for (const std::string& piece : pieces) {
      EXPECT_TRUE(testing_cli::write_all(fds[1], piece));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    testing_cli::close_descriptor(fds[1]);
  });
  cli::BlockReader reader(fds[0], kKeep, cli::kLineBlockBytes);
  std::vector<std::string> lines = lines_of(reader, target);
  writer.join();
  testing_cli::close_descriptor(fds[0]);
  return lines;
}

using Lines = std::vector<std::string>;

TEST(LineBlocks, DropsAByteOrderMarkThatArrivesByteByByte) {
  EXPECT_EQ(lines_of_pieces({"\xEF", "\xBB", "\xBF", "12\n", "13"}), (Lines{"12", "13"}));
  EXPECT_EQ(lines_of_pieces({"\xEF\xBB", "\xBF\n"}), (Lines{""}));
  EXPECT_EQ(lines_of_pieces({"\xEF\xBB\xBF"}), Lines{});
}

TEST(LineBlocks, KeepsWhatOnlyLooksLikeTheStartOfAMark) {
  EXPECT_EQ(lines_of_pieces({"\xEF", "\xBB"}), (Lines{"\xEF\xBB"}));
  EXPECT_EQ(lines_of_pieces({"\xEF",
                             "\xBB"
                             "12\n"}),
            (Lines{"\xEF\xBB"
                   "12"}));
  EXPECT_EQ(lines_of_pieces({"12\n",
                             "\xEF\xBB\xBF"
                             "13\n"}),
            (Lines{"12",
                   "\xEF\xBB\xBF"
                   "13"}));
}

TEST(LineBlocks, OnlyACarriageReturnBeforeALineBreakEndsTheLine) {
  // At the very end of the input a "\r" is part of the text: twenty
  // characters here, one too many.
  EXPECT_EQ(lines_of_pieces({"1234567890123456789\r"}), (Lines{"1234567890123456789\r"}));
  EXPECT_EQ(lines_of_pieces({"12\r\n", "13\r", "\n14\r"}), (Lines{"12", "13", "14\r"}));
  EXPECT_EQ(lines_of_pieces({"\r\r\n\r"}), (Lines{"\r", "\r"}));
}

TEST(LineBlocks, ALineLongerThanABlockIsCutToWhatTellsItsAnswer) {
  // Kept: the first kKeep bytes, never a "\r" taken for the line's end.
  const std::string huge = std::string(kKeep - 1, '7') + "\r" + std::string(100000, '8');
  const std::string cut = huge.substr(0, kKeep);
  EXPECT_EQ(lines_of_pieces({huge.substr(0, 5000), huge.substr(5000) + "\r\n12\n", huge}),
            (Lines{cut, "12", cut}));
  EXPECT_EQ(lines_of_pieces({"12\n" + huge + "\n13\n"}, 2000), (Lines{"12", cut, "13"}));
}

TEST(LineBlocks, LinesCrossingBlocksArriveWhole) {
  // Blocks of every small size and lines of every length around them.
  std::string input;
  Lines expected;
  for (std::size_t length = 0; length < 300; ++length) {
    expected.push_back(std::string(std::min(length, kKeep), static_cast<char>('0' + length % 10)));
    input += std::string(length, static_cast<char>('0' + length % 10)) +
             (length % 3 == 0 ? "\r\n" : "\n");
  }
  for (const std::size_t target : {std::size_t{130}, std::size_t{131}, std::size_t{1000},
                                   std::size_t{1024}, cli::kLineBlockBytes}) {
    EXPECT_EQ(lines_of_pieces({input}, target), expected) << target;
  }
}

TEST(LineBlocks, ALineIsHandedOverAsSoonAsItIsComplete) {
  // A writer that waits for each line to be read before writing the next:
  // a reader that waited for a full block would never see the second.
  int fds[2];
  ASSERT_TRUE(testing_cli::make_pipe(fds));
  cli::BlockReader reader(fds[0], kKeep, cli::kLineBlockBytes);
  cli::LineBlock block(cli::kLineBlockBytes);
  for (const std::string line : {"12", "13", "14"}) {
    ASSERT_TRUE(testing_cli::write_all(fds[1], line + "\n"));
    ASSERT_TRUE(reader.fill(block, cli::kLineBlockBytes));
    EXPECT_EQ(std::string(block.bytes.data(), block.size), line + "\n");
    EXPECT_FALSE(reader.more_waiting());
  }
  testing_cli::close_descriptor(fds[1]);
  EXPECT_FALSE(reader.fill(block, cli::kLineBlockBytes));
  testing_cli::close_descriptor(fds[0]);
}

}  // namespace
