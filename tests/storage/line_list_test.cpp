#include "storage/line_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "storage/file_error.h"
#include "tests/storage/test_files.h"

namespace besedka::storage {
namespace {

using testing::ErrorOf;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

class LineListFiles : public ::testing::Test {
 protected:
  LineListFiles() { fs::create_directory("Base"); }
  TempDir dir_;
};

TEST_F(LineListFiles, PlainTextLineEndsAndFinalLineEnd) {
  const struct {
    std::string content;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"\n", {""}},
      {"\r", {""}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo\n", {"one", "two"}},
      {"one\rtwo\r", {"one", "two"}},
      {"one\r\ntwo", {"one", "two"}},
      {"one\r\ntwo\r\n\r\n", {"one", "two", ""}},
      {"\r\r\r", {"", "", ""}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR are two line ends
      {"\xCF\xF0\xE8\xE2\xE5\xF2\t{\\}", {"\xCF\xF0\xE8\xE2\xE5\xF2\t{\\}"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.content));
    WriteFile("Base/W1.Dat", c.content);
    LineList list({"old"});
    list.LoadFromFile("Base\\W1.Dat");
    EXPECT_EQ(list.lines(), c.lines);
  }
}

TEST_F(LineListFiles, EmptyFileGivesEmptyList) {
  WriteFile("Base/Words.Dat", "");
  LineList list({"old"});
  list.LoadFromFile("Base\\Words.Dat");
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.Get(0), "");
  EXPECT_EQ(list.GetCount() - 1, -1);
}

TEST_F(LineListFiles, SavedListLoadsBackAndIsRtf) {
  const Lines lines = {"\xCA\xC0\xCA \xC4\xC5\xCB\xC0?^\xCD\xEE\xF0\xEC\xE0\xEB\xFC\xED\xEE.;",
                       "",
                       "{braces} and \\backslashes\\ \\par {\\rtf1}",
                       "",
                       " leading and trailing spaces ",
                       ""};
  WriteFile("Base/Words.Dat", "x");
  LineList(lines).SaveToFile("Base\\Words.Dat");
  EXPECT_TRUE(ReadFile("Base/Words.Dat").starts_with("{\\rtf"));
  LineList loaded;
  loaded.LoadFromFile("Base\\Words.Dat");
  EXPECT_EQ(loaded.lines(), lines);
}

// Files larger than the loader's read buffer, with a CR LF and a long line
// across its edges.
TEST_F(LineListFiles, LargeFilesLoadWhole) {
  std::string plain(65535, 'a');
  plain += "\r\n" + std::string(200'000, 'b') + "\r" + std::string(70'000, 'c');
  WriteFile("Base/W2.Dat", plain);
  LineList list;
  list.LoadFromFile("Base\\W2.Dat");
  EXPECT_EQ(list.lines(),
            (Lines{std::string(65535, 'a'), std::string(200'000, 'b'), std::string(70'000, 'c')}));

  const Lines lines = {std::string(150'000, '\xF4'), "", std::string(65'536, ' '), "end"};
  LineList(lines).SaveToFile("Base\\W2.Dat");
  list.LoadFromFile("Base\\W2.Dat");
  EXPECT_EQ(list.lines(), lines);
}

// A load reuses the strings of the lines the list holds: whatever they were,
// the list ends up with exactly the file's lines, and a string that held a
// long line does not keep its memory for a short one.
TEST_F(LineListFiles, LoadIntoAListThatHoldsLinesGivesTheFileExactly) {
  const std::string long_line(100'000, '\xE0');
  const Lines files[] = {
      {"header", "KEY ONE?^Answer.;", "KEY TWO!^"},
      {"header", "KEY ONE?^Answer.;", "KEY TWO!^", "NEW^"},
      {"header", "KEY ONE?^Answer.; And a longer one.;", "NEW^"},
      {long_line, "", "x"},
      {"x", long_line, "y"},
      {"", "a", long_line, "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m"},
      {"short"},
      {},
  };
  for (const bool rtf : {true, false}) {
    LineList list;
    for (const auto& lines : files) {
      SCOPED_TRACE(::testing::PrintToString(lines.size()) + (rtf ? " RTF" : " plain"));
      if (rtf) {
        LineList(lines).SaveToFile("Base\\Words.Dat");
      } else {
        std::string text;
        for (const auto& line : lines) text += line + "\r\n";
        WriteFile("Base/Words.Dat", text);
      }
      list.LoadFromFile("Base\\Words.Dat");
      EXPECT_EQ(list.lines(), lines);
      for (const auto& line : list.lines()) EXPECT_LE(line.capacity(), 2 * line.size() + 64);
    }
  }
}

TEST_F(LineListFiles, NamesDifferingInCaseOpenTheSameFile) {
  WriteFile("Base/Words.Dat", "header\r\nKEY^\r\n");
  LineList lower;
  lower.LoadFromFile("Base\\Words.dat");
  EXPECT_EQ(lower.lines(), (Lines{"header", "KEY^"}));
  lower.Add("NEW^");
  lower.SaveToFile("BASE\\WORDS.DAT");
  EXPECT_EQ(testing::CountEntries("Base"), 1);
  LineList upper;
  upper.LoadFromFile("Base\\Words.Dat");
  EXPECT_EQ(upper.lines(), (Lines{"header", "KEY^", "NEW^"}));
}

// With Words.Dat and Words.dat side by side, the turn, the start-up count
// and the log count, each with its own spelling, must use one and the same
// file; the other is never touched.
TEST_F(LineListFiles, TwoFilesDifferingInCaseAreOneFileForEverySpelling) {
  if (!testing::HoldsNamesDifferingInCase("Base")) {
    GTEST_SKIP() << "this file system holds no two names differing only in case";
  }
  WriteFile("Base/Words.dat", "other\r\n");
  WriteFile("Base/Words.Dat", "header\r\n");
  LineList list;
  list.LoadFromFile("Base\\Words.dat");
  EXPECT_EQ(list.lines(), Lines{"header"});
  list.Add("NEW^");
  list.SaveToFile("Base\\Words.dat");
  for (const char* name : {"Base\\Words.Dat", "Base\\Words.dat", "base\\WORDS.DAT"}) {
    LineList again;
    again.LoadFromFile(name);
    EXPECT_EQ(again.lines(), (Lines{"header", "NEW^"})) << name;
  }
  EXPECT_EQ(ReadFile("Base/Words.dat"), "other\r\n");
}

TEST_F(LineListFiles, MissingFileKeepsTheLinesAndNamesTheFileAsWritten) {
  LineList list({"kept"});
  EXPECT_EQ(ErrorOf([&] { list.LoadFromFile("Base\\Words.Dat"); }),
            "Cannot open file Base\\Words.Dat");
  EXPECT_EQ(WithFullStop(ErrorOf([&] { list.LoadFromFile("Base\\Pause.Dat"); })),
            "Cannot open file Base\\Pause.Dat.");
  EXPECT_EQ(list.lines(), Lines{"kept"});
}

TEST_F(LineListFiles, ReadOnlyFileLoadsButRefusesSave) {
  WriteFile("Base/Log.Brimox", "first\r\n");
  testing::MakeReadOnly("Base/Log.Brimox");
  LineList list;
  list.LoadFromFile("Base\\Log.Brimox");
  list.Add("second");
  EXPECT_EQ(ErrorOf([&] { list.SaveToFile("Base\\Log.Brimox"); }),
            "Cannot create file Base\\Log.Brimox");
  EXPECT_EQ(ReadFile("Base/Log.Brimox"), "first\r\n");
  EXPECT_EQ(list.lines(), (Lines{"first", "second"}));
  EXPECT_EQ(testing::CountEntries("Base"), 1);
}

TEST_F(LineListFiles, BadInputGivesTheMessageOrASaneList) {
  LineList list({"kept"});
  // A data file that is a folder.
  fs::create_directory("Base/W2.Dat");
  EXPECT_EQ(ErrorOf([&] { list.LoadFromFile("Base\\W2.Dat"); }), "Cannot open file Base\\W2.Dat");
  EXPECT_EQ(ErrorOf([&] { list.SaveToFile("Base\\W2.Dat"); }), "Cannot create file Base\\W2.Dat");
  // Binary garbage is plain text: split at CR and LF, other bytes kept.
  const std::string garbage("\x00\xFF\x01\r\x80\x00\n\x1A", 8);
  WriteFile("Base/X.Dat", garbage);
  list.LoadFromFile("Base\\X.Dat");
  EXPECT_EQ(list.lines(),
            (Lines{std::string("\x00\xFF\x01", 3), std::string("\x80\x00", 2), "\x1A"}));
  EXPECT_EQ(list.GetCount(), 3);
}

// A phrase base cut short (a copy interrupted, a disk that filled up) must
// not load as if whole: the next learning turn would save it and make the
// loss final. Wherever the cut falls, also right after a paragraph mark, the
// load fails naming the file, the list keeps its lines, and the rescue load
// gives every line the cut left, the last one as far as it goes.
TEST_F(LineListFiles, CutRtfIsDamagedWhereverTheCutFalls) {
  const Lines lines = {"header", "\xCA\xCB\xDE\xD7?^\xCE\xF2\xE2\xE5\xF2.;", "{x} \\y", ""};
  LineList(lines).SaveToFile("Base\\Words.Dat");
  const std::string whole = ReadFile("Base/Words.Dat");
  const std::size_t closing = whole.rfind('}');
  for (std::size_t cut = 5; cut < whole.size(); ++cut) {
    SCOPED_TRACE(::testing::PrintToString(whole.substr(0, cut)));
    WriteFile("Base/Words.Dat", whole.substr(0, cut));
    LineList list({"kept"});
    if (cut > closing) {  // only the line end after the closing brace is gone
      list.LoadFromFile("Base\\Words.Dat");
      EXPECT_EQ(list.lines(), lines);
      continue;
    }
    EXPECT_EQ(testing::FullErrorOf([&] { list.LoadFromFile("Base\\Words.Dat"); }),
              "Failed to Load Stream. (Base\\Words.Dat: the file is damaged: it ends before the "
              "end of its RTF document)");
    EXPECT_EQ(list.lines(), Lines{"kept"});
    EXPECT_FALSE(list.LoadReadableFromFile("Base\\Words.Dat"));
    const Lines& got = list.lines();
    ASSERT_LE(got.size(), lines.size());
    for (std::size_t i = 0; i + 1 < got.size(); ++i) EXPECT_EQ(got[i], lines[i]);
    if (!got.empty()) {
      EXPECT_TRUE(lines[got.size() - 1].starts_with(got.back()));
    }
    EXPECT_EQ(ReadFile("Base/Words.Dat"), whole.substr(0, cut));
  }
  WriteFile("Base/Words.Dat", whole);
  LineList list;
  EXPECT_TRUE(list.LoadReadableFromFile("Base\\Words.Dat"));
  EXPECT_EQ(list.lines(), lines);
}

TEST_F(LineListFiles, DamagedRtfOfOtherShapes) {
  const struct {
    const char* content;
    Lines readable;
  } cases[] = {
      {"{\\rtf1 a\\par b\\'e", {"a", "b"}},
      {"{\\rtf1 a\\par b\\par", {"a", "b"}},  // hand-written without the final brace
      {"{\\rtf1 {\\b a\\par}", {"a"}},        // the inner group closed, the document not
      {"{\\rtf1 a{\\bin99 xyz}\\par b}", {"a"}},
      {"{\\rtf", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    WriteFile("Base/X.Dat", c.content);
    LineList list({"kept"});
    EXPECT_EQ(ErrorOf([&] { list.LoadFromFile("Base\\X.Dat"); }), "Failed to Load Stream");
    EXPECT_EQ(list.lines(), Lines{"kept"});
    EXPECT_FALSE(list.LoadReadableFromFile("Base\\X.Dat"));
    EXPECT_EQ(list.lines(), c.readable);
  }
}

// The limit is on the text a list holds, not on the bytes of its file: a
// saved phrase base spends four bytes on a Cyrillic letter. What the loader
// refuses is never saved.
TEST_F(LineListFiles, TextLimitHoldsForLoadsAndSaves) {
  constexpr std::uint64_t kLimit = 1000;
  const Lines fits = {std::string(498, '\xE0'), std::string(498, '\xE1')};  // 1000 with CR LFs
  const Lines over = {std::string(499, '\xE0'), std::string(498, '\xE1')};
  ASSERT_EQ(LineList(fits).TextSize(), kLimit);

  LineList(fits).SaveToFile("Base\\Words.Dat", kLimit);
  EXPECT_GT(fs::file_size("Base/Words.Dat"), 3 * kLimit);
  LineList list;
  list.LoadFromFile("Base\\Words.Dat", kLimit);
  EXPECT_EQ(list.lines(), fits);

  const std::string saved = ReadFile("Base/Words.Dat");
  EXPECT_EQ(testing::FullErrorOf([&] { LineList(over).SaveToFile("Base\\Words.Dat", kLimit); }),
            "Failed to Save Stream. (Base\\Words.Dat: the list is too large to be loaded again "
            "(1001 characters of text, at most 1000))");
  EXPECT_EQ(ReadFile("Base/Words.Dat"), saved);
  EXPECT_EQ(testing::CountEntries("Base"), 1);

  LineList(over).SaveToFile("Base\\Words.Dat");
  const std::string too_large =
      "Failed to Load Stream. (Base\\Words.Dat: the text is too large for a list (more than "
      "1000 characters))";
  EXPECT_EQ(testing::FullErrorOf([&] { list.LoadFromFile("Base\\Words.Dat", kLimit); }), too_large);
  EXPECT_EQ(list.lines(), fits);
  // Plain text: a lone LF counts as the CR LF a list gives it.
  WriteFile("Base/Words.Dat", std::string(499, 'a') + "\n" + std::string(498, 'b') + "\n");
  EXPECT_EQ(testing::FullErrorOf([&] { list.LoadFromFile("Base\\Words.Dat", kLimit); }), too_large);
}

// A plain-text file larger than the limit cannot hold less text than that:
// it is refused before it is read.
TEST_F(LineListFiles, PlainTextLargerThanTheLimitIsRefusedUnread) {
  // Sparse where the file system allows: no disk space, and long to read.
  WriteFile("Base/Words.Dat", "");
  fs::resize_file("Base/Words.Dat", kMaxTextSize + 1);
  LineList list({"kept"});
  EXPECT_EQ(ErrorOf([&] { list.LoadFromFile("Base\\Words.Dat"); }), "Failed to Load Stream");
  EXPECT_EQ(list.lines(), Lines{"kept"});
}

TEST_F(LineListFiles, MissingOrBrokenBaseFolder) {
  LineList list({"kept"});
  fs::remove("Base");
  EXPECT_EQ(ErrorOf([&] { list.LoadFromFile("Base\\Words.Dat"); }),
            "Cannot open file Base\\Words.Dat");
  EXPECT_EQ(ErrorOf([&] { list.SaveToFile("Base\\Words.Dat"); }),
            "Cannot create file Base\\Words.Dat");
  WriteFile("Base", "I am a file");
  EXPECT_EQ(ErrorOf([&] { list.LoadFromFile("Base\\Words.Dat"); }),
            "Cannot open file Base\\Words.Dat");
  EXPECT_EQ(ErrorOf([&] { list.SaveToFile("Base\\Words.Dat"); }),
            "Cannot create file Base\\Words.Dat");
  EXPECT_EQ(ReadFile("Base"), "I am a file");
  EXPECT_EQ(list.lines(), Lines{"kept"});
}

TEST(LineList, GetAndDeleteOutsideTheListChangeNothing) {
  LineList list({"a", "b"});
  for (int index : {-2, -1, 2, 3}) {
    EXPECT_EQ(list.Get(index), "") << index;
    list.Delete(index);
  }
  EXPECT_EQ(list.lines(), (Lines{"a", "b"}));
  list.Delete(0);
  EXPECT_EQ(list.lines(), Lines{"b"});
  EXPECT_EQ(LineList().Get(0), "");
}

TEST(LineList, GetReturnsALongLineWhole) {
  const std::string long_line(100'000, '\xE0');
  LineList list;
  list.Add(long_line);
  EXPECT_EQ(list.Get(0), long_line);
}

TEST(LineList, AddSplitsOnlyAtCrLfPairs) {
  const struct {
    std::string text;
    Lines added;
  } cases[] = {
      {"", {""}},
      {"one", {"one"}},
      {"one\r\ntwo\r\n", {"one", "two", ""}},
      {"\r\n", {"", ""}},
      {"lone\rcr and lone\nlf", {"lone\rcr and lone\nlf"}},
      {"a\r\r\nb\n\r\nc", {"a\r", "b\n", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    LineList list({"first"});
    list.Add(c.text);
    Lines expected{"first"};
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(list.lines(), expected);
  }
}

TEST(LineList, TranscriptAddedAndLastLineDeletedAsTheLogDoes) {
  LineList transcript;
  EXPECT_EQ(transcript.GetTextStr(), "");
  transcript.Add("");
  EXPECT_EQ(transcript.GetTextStr(), "\r\n");
  transcript.Clear();
  transcript.Add("USER:     a");
  transcript.Add("CPU:     b");
  EXPECT_EQ(transcript.GetTextStr(), "USER:     a\r\nCPU:     b\r\n");

  LineList log({"old"});
  log.Add(transcript.GetTextStr());
  log.Delete(log.GetCount() - 1);
  EXPECT_EQ(log.lines(), (Lines{"old", "USER:     a", "CPU:     b"}));
}

}  // namespace
}  // namespace besedka::storage
