// The terminal chat's line reader on a real pipe.
#include "tools/tty_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/support/pipe.h"

namespace besedka::tools {
namespace {

constexpr std::size_t kLongest = 10;

// What the reader returned, one entry per line: the text, or "<N too long>".
std::vector<std::string> ReadAll(LineReader& reader) {
  std::vector<std::string> got;
  std::string line;
  for (;;) {
    switch (reader.Next(line, -1)) {
      case LineReader::Status::kEnd:
        return got;
      case LineReader::Status::kLine:
        got.push_back(line);
        break;
      case LineReader::Status::kTooLong:
        got.push_back("<" + std::to_string(reader.refused_characters()) + " too long>");
        break;
      case LineReader::Status::kPending:
        break;
    }
  }
}

// A pipe fed from a thread in pieces of `piece` bytes, then closed.
class Feed {
 public:
  Feed(std::string content, std::size_t piece) {
    int ends[2];
    EXPECT_TRUE(besedka::testing::OpenPipe(ends));
    read_end_ = ends[0];
    writer_ = std::thread([content = std::move(content), piece, fd = ends[1]] {
      for (std::size_t at = 0; at < content.size(); at += piece) {
        const std::size_t size = std::min(piece, content.size() - at);
        if (write(fd, content.data() + at, size) != static_cast<ssize_t>(size)) break;
      }
      close(fd);
    });
  }
  ~Feed() {
    writer_.join();
    close(read_end_);
  }
  int fd() const { return read_end_; }

 private:
  int read_end_ = -1;
  std::thread writer_;
};

TEST(LineReaderTest, LinesInAnyPiecesLongOnesRefusedWithTheirLength) {
  // "ёжик" is 4 characters in 8 bytes; the limit counts bytes before the LF.
  const std::string content =
      "one\r\n"
      "\n"
      "0123456789\n"    // exactly the longest: kept
      "0123456789a\n"   // one byte more: refused
      "ёжик ёжик\n"     // 9 characters, 17 bytes: refused
      "0123456789\r\n"  // CR counts towards the limit
      "after\r\n" +
      std::string(100, 'x') +  // refused, and the final line too
      "\nlast without end";
  const std::vector<std::string> expected = {
      "one",           "",      "0123456789",     "<11 too long>", "<9 too long>",
      "<10 too long>", "after", "<100 too long>", "<16 too long>"};
  for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
    SCOPED_TRACE(piece);
    Feed feed(content, piece);
    LineReader reader(feed.fd(), kLongest);
    EXPECT_EQ(ReadAll(reader), expected);
  }
}

TEST(LineReaderTest, AHugeLineIsCountedWithoutBeingKept) {
  constexpr std::size_t kHuge = 20'000'000;
  Feed feed(std::string(kHuge, 'a') + "\nnext\n", 1 << 16);
  LineReader reader(feed.fd(), 766);
  std::string line;
  LineReader::Status status;
  std::size_t most_held = 0;
  while ((status = reader.Next(line, -1)) == LineReader::Status::kPending) {
    most_held = std::max(most_held, reader.held_bytes());
  }
  ASSERT_EQ(status, LineReader::Status::kTooLong);
  EXPECT_EQ(reader.refused_characters(), kHuge);
  EXPECT_LT(most_held, std::size_t{1} << 18);
  EXPECT_EQ(ReadAll(reader), std::vector<std::string>{"next"});
}

TEST(LineReaderTest, WaitsNoLongerThanAskedForAPartialLine) {
  int ends[2];
  ASSERT_TRUE(besedka::testing::OpenPipe(ends));
  ASSERT_EQ(write(ends[1], "par", 3), 3);
  LineReader reader(ends[0], kLongest);
  std::string line;
  EXPECT_EQ(reader.Next(line, 0), LineReader::Status::kPending);
  EXPECT_EQ(reader.Next(line, 0), LineReader::Status::kPending);
  ASSERT_EQ(write(ends[1], "tial\nx", 6), 6);
  EXPECT_EQ(reader.Next(line, 0), LineReader::Status::kLine);
  EXPECT_EQ(line, "partial");
  close(ends[1]);
  EXPECT_EQ(ReadAll(reader), std::vector<std::string>{"x"});
  close(ends[0]);
}

}  // namespace
}  // namespace besedka::tools
