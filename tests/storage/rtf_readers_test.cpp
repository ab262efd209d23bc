// Files we write must read right in other programs: LibreOffice exactly, and
// unrtf (whose text output writes each character as the low byte of its code
// point) line for line and space for space. Each test skips when its program
// is not installed.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "storage/cp1251.h"
#include "storage/line_list.h"
#include "storage/rtf.h"
#include "tests/storage/test_files.h"

namespace besedka::storage {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

bool Installed(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> buffer;
  std::size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    output.append(buffer.data(), got);
  }
  ::pclose(pipe);
  return output;
}

// Lines a user would keep in the files: Cyrillic with the signs of the code
// page, RTF specials, runs of spaces at either end and inside, empty lines.
Lines SampleLines() {
  const char* utf8[] = {
      "Привет! Как дела?",
      "КАК ДЕЛА?^Нормально.;Хорошо!;",
      "",
      "{фигурные скобки} и \\обратная черта\\ и \\par",
      "  два пробела в начале,  два внутри и два в конце  ",
      " а б в  г   д",
      "Ёё «ёлка» — №5, €10, 25°, ‘одиночные’ и “двойные” кавычки…",
      "",
      "",
      "Latin text: the quick brown fox.",
      "последняя",
  };
  Lines lines;
  for (const char* line : utf8) lines.push_back(*Utf8ToCp1251(line));
  // Every printable character of the code page (0x98 has none).
  std::string all;
  for (int b = 0x21; b < 0x100; ++b) {
    if (b != 0x7F && b != 0x98) all.push_back(static_cast<char>(b));
  }
  lines.push_back(all);
  return lines;
}

TEST(RtfReaders, LibreOfficeReadsTheLinesWeWrote) {
  if (!Installed("soffice")) GTEST_SKIP() << "LibreOffice is not installed";
  testing::TempDir dir;
  const Lines lines = SampleLines();
  LineList(lines).SaveToFile("Words.rtf");
  // A profile of our own, so a LibreOffice already running elsewhere does not
  // take the job over.
  const std::string profile = "file://" + (dir.path() / "profile").string();
  RunCommand("soffice -env:UserInstallation=" + profile +
             " --headless --convert-to 'txt:Text (encoded):UTF8' --outdir out Words.rtf 2>&1");
  std::string text = testing::ReadFile("out/Words.txt");
  ASSERT_FALSE(text.empty()) << "LibreOffice wrote nothing";
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  Lines got;
  for (const auto& line : SplitPlainText(text)) {
    got.push_back(Utf8ToCp1251(line).value_or("(not in the code page) " + line));
  }
  EXPECT_EQ(got, lines);
}

TEST(RtfReaders, UnrtfReadsTheLinesWeWrote) {
  if (!Installed("unrtf")) GTEST_SKIP() << "unrtf is not installed";
  testing::TempDir dir;
  const Lines lines = SampleLines();
  LineList(lines).SaveToFile("Words.rtf");
  const std::string output = RunCommand("unrtf --text Words.rtf 2>/dev/null");
  const std::string body_mark = "-----------------\n";
  const auto body = output.find(body_mark);
  ASSERT_NE(body, std::string::npos) << output;
  Lines got = SplitPlainText(output.substr(body + body_mark.size()));

  // A low byte may itself be a line end (U+040A gives LF), so the expected
  // output is built as unrtf builds it and then split.
  std::string text;
  for (const auto& line : lines) {
    for (char c : line) {
      text.push_back(static_cast<char>(Cp1251ToUnicode(static_cast<unsigned char>(c)) & 0xFF));
    }
    text.push_back('\n');
  }
  const Lines expected = SplitPlainText(text);
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace besedka::storage
