// Lines handed on while a file is read are the lines of the file read whole,
// wherever its pieces end.
#include "storage/line_stream.h"

#include <gtest/gtest.h>

#include <cstring>

#include "storage/line_list.h"
#include "storage/line_reader.h"
#include "storage/rtf.h"
#include "tests/storage/test_files.h"

namespace besedka::storage {
namespace {

using Lines = std::vector<std::string>;

// Content fed `piece` bytes at a time, the lines taken after each piece.
Lines StreamInPieces(std::string_view content, std::size_t piece) {
  // The lambda handed to the reader owns each line, because emplace_back builds a std::string from
  // the view, whatever buffer the view points into.
  Lines lines;
  const auto take = [&lines](std::string_view line) { lines.emplace_back(line); };
  LineReader reader;
  // The callback copies at most room bytes from the front of content, drops them and returns the
  // count; once content is empty, it returns 0.
  reader.FeedAll(
      [&](char* into, std::size_t room) {
        // Lines are taken before each piece with the flag false, and with true only once, after
        // FeedAll returns; the result must still match reading the content whole.
        reader.TakeLines(take, false);
        const std::size_t got = std::min(room, content.size());
        std::memcpy(into, content.data(), got);
        content.remove_prefix(got);
        return got;
      },
      piece);
  reader.TakeLines(take, true);
  return lines;
}

TEST(LineStream, LinesTakenBetweenPiecesAreTheLinesOfTheWhole) {
  Lines long_lines;
  // Line lengths run from 0 to 2093 bytes (299 × 7), with the byte values cycling through 0xC0 to
  // 0xFF.
  for (int i = 0; i < 300; ++i)
    long_lines.push_back(std::string(i * 7, static_cast<char>(0xC0 + i % 64)));
  const std::string cases[] = {
      "",
      "{\\rtf1 \\'cf\\'f0\\'e8\\par\\u1055?x\\par}",
      "{\\rtf1 a{\\pict\\bin12 }{\\par\\\\\\'41b}c{\\*\\x hidden}\\~d\\\r\ne\\line f}",
      "{\\rtf1 last line without a mark",
      "line 1\r\nline 2\rline 3\nline 4\r\n\r\n",
      "\r\n\r\n\r",
      "no line end",
      WriteRtf(long_lines),
  };
  for (const std::string& content : cases) {
    SCOPED_TRACE(::testing::PrintToString(content.substr(0, 60)));
    // A piece of 1 byte splits every control word, escape and CR LF, while 4096 holds most of
    // these inputs in one piece.
    for (std::size_t piece : {1, 2, 5, 64, 4096}) {
      SCOPED_TRACE(piece);
      // ReadLines over the whole content is the reference result.
      EXPECT_EQ(StreamInPieces(content, piece), ReadLines(content));
    }
  }
}

TEST(LineStream, ADataFileIsHandedOnLineByLineAsTheProgramLoadsIt) {
  testing::TempDir dir;
  Lines lines;
  // 50,000 lines make the RTF span several of the reader's pieces.
  for (int i = 0; i < 50'000; ++i) lines.push_back("line " + std::to_string(i) + " \xEF\xF0\xE8");
  testing::WriteFile("big.Dat", WriteRtf(lines));  // several pieces of the reader
  Lines streamed;
  ReadDataFileLines("big.Dat", [&](std::string_view line) { streamed.emplace_back(line); });
  LineList loaded;
  loaded.LoadFromFile("big.Dat");
  EXPECT_EQ(streamed, loaded.lines());
  // A missing file gives the same short message that a LineList load gives.
  EXPECT_EQ(testing::ErrorOf([] { ReadDataFileLines("none.Dat", [](std::string_view) {}); }),
            "Cannot open file none.Dat");
}

}  // namespace
}  // namespace besedka::storage
