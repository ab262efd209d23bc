// Content read piece by piece, as a file is, gives the same lines as the
// content read whole, wherever the pieces end: inside a control word, its
// parameter, a hex escape, \bin data or between CR and LF.
#include "storage/line_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "storage/rtf.h"
#include "tests/storage/test_files.h"

namespace besedka::storage {
namespace {

using Lines = std::vector<std::string>;

void ExpectSameInAnyPieces(const std::string& content) {
  const Lines whole = ReadLines(content);
  for (std::size_t piece : {1, 2, 3, 4, 5, 7, 13, 64}) {
    SCOPED_TRACE(piece);
    EXPECT_EQ(ReadLinesInPieces(content, piece), whole);
  }
}

TEST(LineReader, PiecesGiveTheLinesOfTheWhole) {
  const std::string cases[] = {
      "",
      "{\\rtf",
      "{\\rtf1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\par\\u1055?\\u-4064 x\\uc2\\u1071\\'3f\\'3fy\\par}",
      "{\\rtf1\\ansicpg1251\\fs20 words\\tab\\emdash\\ldblquote  x\\par\\par}",
      "{\\rtf1 a{\\pict\\bin12 }{\\par\\\\\\'41b}c{\\*\\x hidden}\\~\\_\\-d\\\r\ne\\line f}",
      "{\\rtf1 a\\u12345678901234567890 b\\uc-3 c\\verylongcontrolwordwithoutanyend",
      "{\\rtf1 cut\\'4",
      "line 1\r\nline 2\rline 3\nline 4\r\n\r\n",
      "\r\n\r\n\r",
      "no line end",
  };
  for (const auto& content : cases) {
    SCOPED_TRACE(::testing::PrintToString(content));
    ExpectSameInAnyPieces(content);
  }
}

TEST(LineReader, FixturesGiveTheSameLinesInPieces) {
  const std::filesystem::path fixtures =
      std::filesystem::path(BESEDKA_SOURCE_DIR) / "tests/storage/fixtures";
  for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
    if (entry.path().extension() != ".rtf") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ExpectSameInAnyPieces(testing::ReadFile(entry.path()));
  }
}

TEST(LineReader, LongLinesAndManyLinesOfOurOwnFiles) {
  Lines lines;
  for (int i = 0; i < 300; ++i) lines.push_back(std::string(i, static_cast<char>(0xC0 + i % 64)));
  lines.push_back(std::string(100'000, '\xE0') + " {\\} " + std::string(100'000, 'z'));
  const std::string rtf = WriteRtf(lines);
  EXPECT_EQ(ReadLinesInPieces(rtf, 7), lines);
  EXPECT_EQ(ReadLinesInPieces(rtf, 65536), lines);
}

}  // namespace
}  // namespace besedka::storage
