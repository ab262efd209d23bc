// besedka-base run as a program, on real files in a fresh folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "storage/line_list.h"
#include "tests/tools/tool_run.h"

namespace besedka::tools::testing {
namespace {

namespace fs = std::filesystem;

// Path of the besedka-base program under test, taken from a build-time macro; every test here runs
// that binary.
const std::string kBase = BESEDKA_BASE_BIN;

// The input defaults to empty, so most calls give the program nothing on standard input.
RunResult Base(const std::vector<std::string>& args, const fs::path& cwd,
               std::string_view input = "") {
  return RunTool(kBase, args, cwd, input);
}

// The text has one line for each ending: CRLF, LF, a lone CR that makes an empty third line, CR,
// and a last line with no ending. That is why dump shows five lines.
TEST(BesedkaBaseTest, ImportThenDumpGivesBackTheLinesInUtf8AndHex) {
  TempFolder folder;
  // Every plain-text line end, an empty line, RTF specials, ё and a final
  // line without its end.
  WriteFile(folder / "in.txt", "Привет, ёжик!\r\n{скобки} и \\слэш\\\n\rLatin text\rпоследняя");
  // A successful import prints nothing on standard output, and the data file it writes begins with
  // "{\rtf".
  const RunResult import = Base({"import", "in.txt", "out.Dat"}, folder.path());
  ASSERT_EQ(import.status, 0) << import.err;
  EXPECT_EQ(import.out, "");
  EXPECT_TRUE(ReadFile(folder / "out.Dat").starts_with("{\\rtf"));

  const RunResult dump = Base({"dump", "out.Dat"}, folder.path());
  EXPECT_EQ(dump.status, 0) << dump.err;
  // Braces and backslashes come back unchanged, so RTF escaping round-trips. Dump also ends the
  // last line with '\n' even though the input did not.
  EXPECT_EQ(dump.out, "Привет, ёжик!\n{скобки} и \\слэш\\\n\nLatin text\nпоследняя\n");
  EXPECT_EQ(dump.err, "");

  const RunResult hex = Base({"dump", "--hex", "out.Dat"}, folder.path());
  EXPECT_EQ(hex.status, 0) << hex.err;
  const std::vector<std::string> lines = Lines(hex.out);
  ASSERT_EQ(lines.size(), 5u) << hex.out;
  EXPECT_EQ(lines[0], "cff0e8e2e5f22c20b8e6e8ea21");  // Привет, ёжик!
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "4c6174696e2074657874");
}

TEST(BesedkaBaseTest, ImportCp1251KeepsEveryByteButControlCharacters) {
  TempFolder folder;
  // A tab, then every byte from 0x20 to 0xFF: 1 + 224 = 225 bytes on one line. With --cp1251 each
  // must be kept as it is.
  std::string all_bytes = "\t";
  for (int byte = 0x20; byte < 256; ++byte) all_bytes += static_cast<char>(byte);
  WriteFile(folder / "in.txt", all_bytes + "\r\n" + W("ещё строка") + "\r\n");
  const RunResult import = Base({"import", "--cp1251", "in.txt", "Base.Dat"}, folder.path());
  ASSERT_EQ(import.status, 0) << import.err;

  // The file is read back through the storage class, not through dump, so the check is on the
  // stored bytes alone.
  storage::LineList list;
  list.LoadFromFile((folder / "Base.Dat").string());
  EXPECT_EQ(list.lines(), (std::vector<std::string>{all_bytes, W("ещё строка")}));

  // Two lowercase digits per byte, high nibble first: a tab (0x09) gives "09", 0xFF gives "ff".
  // The cast to unsigned char keeps the shift and mask in range where char is signed.
  std::string expected_hex;
  for (const char c : all_bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    expected_hex += kDigits[static_cast<unsigned char>(c) >> 4];
    expected_hex += kDigits[static_cast<unsigned char>(c) & 0x0F];
  }
  const RunResult hex = Base({"dump", "--hex", "Base.Dat"}, folder.path());
  EXPECT_EQ(Lines(hex.out).front(), expected_hex);

  // The BEL comes after six letters, so it is reported at column 7. The refused import must leave
  // Base.Dat with its earlier two lines.
  WriteFile(folder / "bell.txt", W("звонок") + "\a\r\n");
  const RunResult bell = Base({"import", "--cp1251", "bell.txt", "Base.Dat"}, folder.path());
  EXPECT_EQ(bell.status, 1);
  EXPECT_NE(bell.err.find("line 1, column 7: control character U+0007"), std::string::npos)
      << bell.err;
  list.LoadFromFile((folder / "Base.Dat").string());
  EXPECT_EQ(list.GetCount(), 2);
}

TEST(BesedkaBaseTest, ImportFromStandardInput) {
  TempFolder folder;
  // "-" as the input name makes import read standard input.
  const RunResult import = Base({"import", "-", "out.Dat"}, folder.path(), "раз\nдва\n");
  ASSERT_EQ(import.status, 0) << import.err;
  EXPECT_EQ(Base({"dump", "out.Dat"}, folder.path()).out, "раз\nдва\n");
}

TEST(BesedkaBaseTest, ImportRefusesWhatWindows1251CannotHoldAndWritesNothing) {
  struct Case {
    const char* name;
    std::string text;
    const char* where;
    const char* what;
  };
  // Columns count characters, not bytes. In "ёж ☺" the symbol is column 4. In "пр\xFF\xFE" the
  // first bad byte is column 3.
  const std::vector<Case> cases = {
      {"emoji after Cyrillic", "первая\nвторая\nёж ☺ ok\n", "line 3, column 4", "U+263A '☺'"},
      {"Greek letter", "αβ\n", "line 1, column 1", "U+03B1 'α'"},
      {"bytes that are not UTF-8", "ok\r\nпр\xFF\xFE\r\n", "line 2, column 3", "not UTF-8"},
      {"an escape sequence", "ok\n\tцвет \x1b[31m\n", "line 2, column 7", "U+001B"},
      {"NUL", std::string("a\0b", 3), "line 1, column 2", "U+0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case, so the entry count below sees only in.txt and kept.Dat.
    TempFolder folder;
    WriteFile(folder / "in.txt", c.text);
    WriteFile(folder / "kept.Dat", "old content\r\n");

    const RunResult fresh = Base({"import", "in.txt", "new.Dat"}, folder.path());
    EXPECT_EQ(fresh.status, 1);
    EXPECT_NE(fresh.err.find(c.where), std::string::npos) << fresh.err;
    EXPECT_NE(fresh.err.find(c.what), std::string::npos) << fresh.err;
    // A refused import into a missing target must not create it.
    EXPECT_FALSE(fs::exists(folder / "new.Dat"));

    const RunResult over = Base({"import", "in.txt", "kept.Dat"}, folder.path());
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(ReadFile(folder / "kept.Dat"), "old content\r\n");
    // Over an existing file the old content stays, and no other file is left behind: the folder
    // still holds exactly two entries.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
  }
}

TEST(BesedkaBaseTest, DumpReadsDataFilesByPathAsTheProgramDoes) {
  TempFolder folder;
  fs::create_directories(folder / "Base");
  WriteFile(folder / "Base" / "Povtor.Dat", W("Опять?\r\nСнова.\r\n"));
  const std::string expected = "Опять?\nСнова.\n";
  // Relative with '/', another letter case, and absolute.
  for (const std::string& name : {std::string("Base/Povtor.Dat"), std::string("base/POVTOR.dat"),
                                  (folder / "Base" / "Povtor.Dat").string()}) {
    SCOPED_TRACE(name);
    const RunResult dump = Base({"dump", name}, folder.path());
    EXPECT_EQ(dump.status, 0) << dump.err;
    EXPECT_EQ(dump.out, expected);
  }
}

TEST(BesedkaBaseTest, DumpOfTheSampleDataShowsItsLines) {
  // Runs in the source tree on the sample data. It checks only a lower bound on the line count and
  // the absence of CR, so the sample file may change.
  const RunResult dump = Base({"dump", "data/Base/Povtor.Dat"}, fs::path(BESEDKA_SOURCE_DIR));
  EXPECT_EQ(dump.status, 0) << dump.err;
  const std::vector<std::string> lines = Lines(dump.out);
  EXPECT_GE(lines.size(), 10u);
  EXPECT_EQ(dump.out.find('\r'), std::string::npos);
}

TEST(BesedkaBaseTest, FailuresPrintTheProgramsMessageAndStatusOne) {
  TempFolder folder;
  const RunResult missing = Base({"dump", "Base/Nope.Dat"}, folder.path());
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  // The program's message, then which file and why, on one line.
  EXPECT_EQ(missing.err,
            "Cannot open file Base/Nope.Dat. (Base/Nope.Dat: No such file or directory)\n");

  WriteFile(folder / "in.txt", "строка\n");
  WriteFile(folder / "locked.Dat", "old\r\n");
  // A read-only target makes import fail with "Cannot create file", and the old content is kept.
  fs::permissions(folder / "locked.Dat", fs::perms::owner_read);
  const RunResult locked = Base({"import", "in.txt", "locked.Dat"}, folder.path());
  EXPECT_EQ(locked.status, 1);
  EXPECT_EQ(locked.err, "Cannot create file locked.Dat. (locked.Dat: Permission denied)\n");
  EXPECT_EQ(ReadFile(folder / "locked.Dat"), "old\r\n");

  // A missing text file is named in the message, and no output file is created.
  const RunResult no_text = Base({"import", "absent.txt", "x.Dat"}, folder.path());
  EXPECT_EQ(no_text.status, 1);
  EXPECT_NE(no_text.err.find("absent.txt"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder / "x.Dat"));
}

TEST(BesedkaBaseTest, UsageErrorsExitWithTwoAndHelpWithZero) {
  TempFolder folder;
  WriteFile(folder / "f.Dat", "x\r\n");
  // Each of these must exit with 2. The list shows that --cp1251 is refused for dump and --hex for
  // import.
  const std::vector<std::vector<std::string>> usage_errors = {
      {},
      {"frobnicate"},
      {"dump"},
      {"dump", "f.Dat", "g.Dat"},
      {"dump", "--cp1251", "f.Dat"},
      {"import", "f.Dat"},
      {"import", "--hex", "f.Dat", "g.Dat"},
      {"dump", "-x", "f.Dat"},
  };
  for (const std::vector<std::string>& args : usage_errors) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const RunResult result = Base(args, folder.path());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("Usage:"), std::string::npos);
  }
  // --help prints usage on standard output with status 0, both at top level and after either
  // command.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"dump", "--help"}, {"import", "--help"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const RunResult result = Base(args, folder.path());
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("Usage: besedka-base"), std::string::npos);
  }
  // No run above created g.Dat, not even those that named it as a second file.
  EXPECT_FALSE(fs::exists(folder / "g.Dat"));
}

}  // namespace
}  // namespace besedka::tools::testing
