// besedka-tty run as a program on a copy of a base, scripted on standard input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "storage/line_list.h"
#include "tests/tools/tool_run.h"

namespace besedka::tools::testing {
namespace {

namespace fs = std::filesystem;

// Path of the besedka-tty program under test, taken from a build-time macro.
const std::string kTty = BESEDKA_TTY_BIN;
// A log block ends with this line of 53 '=' characters, so counting such lines counts blocks.
const std::string kLogRule(53, '=');

// Lines of a data file as the program reads them, in UTF-8.
std::vector<std::string> DataLines(const fs::path& file) {
  // Lines are loaded through LineList and passed through storage::Cp1251ToUtf8, so they can be
  // compared with the UTF-8 literals in these tests.
  storage::LineList list;
  list.LoadFromFile(file.string());
  std::vector<std::string> lines;
  for (const std::string& line : list.lines()) lines.push_back(storage::Cp1251ToUtf8(line));
  return lines;
}

long LogBlocks(const fs::path& folder) {
  const std::vector<std::string> lines = DataLines(folder / "Base" / "Log.Brimox");
  return std::count(lines.begin(), lines.end(), kLogRule);
}

// A small base whose reply lists hold one line each, so every reply is known
// whatever the random draws.
class TtyTest : public ::testing::Test {
 protected:
  // Words.Dat starts with a header line, then holds KEY^answer; lines. Every other list has a
  // single line. Log.Brimox starts empty, so LogBlocks starts at 0.
  void SetUp() override {
    fs::create_directory(folder_ / "Base");
    Put("Words.Dat", "Фразы\r\nПРИВЕТ^Привет!;\r\nКАК ДЕЛА?^Хорошо.;\r\n");
    Put("W1.Dat", "Ответ на вопрос.\r\n");
    Put("W2.Dat", "Ответ на слова.\r\n");
    Put("X.Dat", "Не ругайся.\r\n");
    Put("Povtor.Dat", "Повторяешься.\r\n");
    Put("BigString.Dat", "Длинно.\r\n");
    Put("Pause.Dat", "Ты здесь?\r\n");
    Put("Log.Brimox", "");
  }

  void Put(std::string_view name, std::string_view utf8) {
    // Each file's text is given here in UTF-8 and passed through W before it is written.
    WriteFile(folder_ / "Base" / name, W(utf8));
  }

  RunResult Chat(std::string_view input, std::vector<std::string> extra = {}) {
    // --seed 7 and --no-idle make every run repeatable, with no idle prompts. Extra arguments go
    // after these.
    std::vector<std::string> args = {"--plain", "--seed", "7", "--no-idle"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunTool(kTty, args, folder_.path(), input);
  }

  // A fresh folder for each test. It is the working directory of every run, so the relative Base
  // paths resolve inside it.
  TempFolder folder_;
};

TEST(TtySampleDataTest, RepeatedGreetingGetsTheRepetitionReplyAndFarewellEndsWithOneLogBlock) {
  TempFolder folder;
  fs::copy(fs::path(BESEDKA_SOURCE_DIR) / "data" / "Base", folder / "Base");
  // "пока" ends the session, so the fifth input line is never read. Four turns give eight lines.
  const RunResult run = RunTool(kTty, {"--plain", "--seed", "1"}, folder.path(),
                                "привет\nпривет\nкак дела?\nпока\nэто уже после прощания\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");

  // Even indices are the user's line as displayed, capitalised and ending in punctuation; odd
  // indices are replies.
  const std::vector<std::string> out = Lines(run.out);
  ASSERT_EQ(out.size(), 8u) << run.out;
  EXPECT_EQ(out[0], "Привет.");
  EXPECT_EQ(out[2], "Привет.");
  // The reply to the repeated greeting is drawn from Povtor.Dat, so only its membership is
  // checked.
  const std::vector<std::string> repetition_replies = DataLines(folder / "Base" / "Povtor.Dat");
  EXPECT_NE(std::find(repetition_replies.begin(), repetition_replies.end(), out[3]),
            repetition_replies.end())
      << out[3];
  EXPECT_EQ(out[4], "Как дела?");
  EXPECT_EQ(out[6], "Пока.");

  // One block, holding the dialogue as the transcript has it.
  const std::vector<std::string> log = DataLines(folder / "Base" / "Log.Brimox");
  EXPECT_EQ(LogBlocks(folder.path()), 1);
  std::vector<std::string> transcript;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // "USER:" and "CPU:" are padded to different widths, ten and nine characters.
    transcript.push_back((i % 2 == 0 ? "USER:     " : "CPU:     ") + out[i]);
  }
  // Six header lines, then the transcript, then the closing rule: at least 6 + 8 + 1 = 15 lines.
  ASSERT_GE(log.size(), 6 + transcript.size() + 1);
  EXPECT_EQ(std::vector<std::string>(log.begin() + 6, log.end() - 1), transcript);

  // The phrase base answered every phrase, so nothing was learned.
  for (const char* name : {"Words.Dat", "W1.Dat", "W2.Dat"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadFile(folder / "Base" / name),
              ReadFile(fs::path(BESEDKA_SOURCE_DIR) / "data" / "Base" / name));
  }
}

// Each run uses its own copy, so learning in the first run cannot change what the second one
// reads.
TEST(TtySampleDataTest, SameSeedGivesTheSameConversation) {
  const std::string input = "привет\nкак дела?\nчто нового?\nкак тебя зовут?\nты робот?\n";
  std::vector<std::string> outputs;
  for (int run = 0; run < 2; ++run) {
    TempFolder folder;
    fs::copy(fs::path(BESEDKA_SOURCE_DIR) / "data" / "Base", folder / "Base");
    outputs.push_back(
        RunTool(kTty, {"--plain", "--no-idle", "--seed", "42"}, folder.path(), input).out);
  }
  // Five inputs give five echoes and five replies, ten lines in all.
  EXPECT_EQ(Lines(outputs[0]).size(), 10u);
  EXPECT_EQ(outputs[0], outputs[1]);
}

TEST_F(TtyTest, PrintsExactlyTheDisplayLinesAndEndsWithoutLogAtEndOfInput) {
  const RunResult run = Chat("привет\nкак дела?\nчто-то новое\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // "что-то новое" matches no key and falls back to the only line of W2.Dat. "как дела?" keeps its
  // '?' and gets no added full stop.
  EXPECT_EQ(run.out, "Привет.\nПривет!\nКак дела?\nХорошо.\nЧто-то новое.\nОтвет на слова.\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(LogBlocks(folder_.path()), 0);
  // If the input simply ends, the log file is not touched at all.
  EXPECT_EQ(ReadFile(folder_ / "Base" / "Log.Brimox"), "");
}

TEST_F(TtyTest, ExitWritesOneBlockAndQuitWritesNone) {
  // /quit stops reading, so the later greeting is never answered, and no log is written.
  const RunResult quit = Chat("привет\n/quit\nпривет\n");
  EXPECT_EQ(quit.status, 0);
  EXPECT_EQ(quit.out, "Привет.\nПривет!\n");
  EXPECT_EQ(LogBlocks(folder_.path()), 0);

  const RunResult exit = Chat("привет\n/exit\nкак дела?\n");
  EXPECT_EQ(exit.status, 0) << exit.err;
  EXPECT_EQ(exit.out, "Привет.\nПривет!\n");
  const std::vector<std::string> log = DataLines(folder_ / "Base" / "Log.Brimox");
  // One block of nine lines: six header lines, two transcript lines and the rule.
  ASSERT_EQ(log.size(), 9u);
  EXPECT_EQ(log[0], "");
  // The date varies, so only the 22 spaces and the label are checked.
  EXPECT_TRUE(log[3].starts_with(std::string(22, ' ') + "Дата - ")) << log[3];
  EXPECT_EQ(log[5], "//Загружено фраз выученных программой: 2");
  EXPECT_EQ(log[6], "USER:     Привет.");
  EXPECT_EQ(log[7], "CPU:     Привет!");
  EXPECT_EQ(log[8], kLogRule);
}

TEST_F(TtyTest, FarewellEndsTheSessionAfterItsReply) {
  // "ПОКА!" counts as a farewell despite its case and '!'. Its reply comes from the W2 fallback.
  // The remaining input is never read, yet one block is logged, so the farewell writes the log
  // itself.
  const RunResult run = Chat("привет\nПОКА!\nкак дела?\n/exit\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Привет.\nПривет!\nПОКА!\nОтвет на слова.\n");
  EXPECT_EQ(LogBlocks(folder_.path()), 1);
}

TEST_F(TtyTest, FailedExitIsReportedAndTheChatGoesOn) {
  // Removing the log file makes every log write fail.
  fs::remove(folder_ / "Base" / "Log.Brimox");
  const RunResult run = Chat("пока\nпривет\n/exit\n/quit\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Пока.\nОтвет на слова.\nПривет.\nПривет!\n");
  const std::string failure =
      "Cannot open file Base\\Log.Brimox. (Base\\Log.Brimox: No such file or directory)\n";
  // The failed farewell and the failed /exit each print the error and the chat continues. /quit
  // then ends it with status 0. The path is printed with a backslash.
  EXPECT_EQ(run.err, failure + failure);
}

TEST_F(TtyTest, RefusesInputTheInputLineCannotHoldNamingLineAndColumn) {
  // 255 characters is the most the input line takes, so 256 is refused.
  const std::string longest(255, 'a');
  std::string too_long;  // two bytes a character, far past what is kept
  // One million two-byte letters. The message counts them as 1000000 characters, not 2000000
  // bytes.
  for (int i = 0; i < 1'000'000; ++i) too_long += "я";
  const std::string input = std::string(256, 'a') + "\n" +  // one character too many
                            "ёж ☺\n" +                      // no Windows-1251 byte
                            std::string("a\0b\n", 4) +      // NUL
                            "\x1b[31mкрасный\n" +           // ESC
                            "звон\a\n" +                    // BEL
                            too_long + "\n" + longest + "\n" +
                            "таб\tуляция\n";  // a tab is let through
  const RunResult run = Chat(input);
  EXPECT_EQ(run.status, 0);
  // Only the 255 characters and the line with a tab made turns.
  const std::vector<std::string> out = Lines(run.out);
  // Two turns, each an echo and a reply: four lines. Refused lines add nothing to standard output.
  ASSERT_EQ(out.size(), 4u) << run.out;
  EXPECT_EQ(out[0], longest + ".");
  EXPECT_EQ(out[2], "Таб\tуляция.");
  // Columns count characters, so BEL after the four Cyrillic letters of "звон" is column 5.
  // Control characters are named in caret form: NUL ^@, ESC ^[, BEL ^G.
  EXPECT_EQ(Lines(run.err),
            (std::vector<std::string>{
                "besedka-tty: not sent: line 1: 256 characters; at most 255 fit into the input "
                "line.",
                "besedka-tty: not sent: line 2, column 4: the character U+263A '☺' cannot be "
                "written in Windows-1251.",
                "besedka-tty: not sent: line 3, column 2: the control character U+0000 (^@) "
                "cannot be typed.",
                "besedka-tty: not sent: line 4, column 1: the control character U+001B (^[) "
                "cannot be typed.",
                "besedka-tty: not sent: line 5, column 5: the control character U+0007 (^G) "
                "cannot be typed.",
                "besedka-tty: not sent: line 6: 1000000 characters; at most 255 fit into the "
                "input line.",
            }));
  // Nothing refused was learned.
  for (const std::string& line : DataLines(folder_ / "Base" / "Words.Dat")) {
    // No refused control byte reached Words.Dat through learning.
    EXPECT_EQ(line.find_first_of(std::string("\0\x1b\a", 3)), std::string::npos) << line;
  }
}

TEST_F(TtyTest, ControlBytesFromABaseReachATerminalVisiblyAndAPipeAsTheyAre) {
  Put("W2.Dat", "\x1b[2Jочистка\r\n");  // ESC [ 2 J clears a terminal
  const RunResult pipe = Chat("что-то\n");
  // Through a pipe, the reply's bytes, ESC included, come out unchanged.
  EXPECT_EQ(pipe.out, "Что-то.\n\x1b[2Jочистка\n");

  // Messages on standard error too, here an argument echoed back.
  const RunResult usage = RunTool(kTty, {"--\x1b[2J"}, folder_.path());
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.err.find("'--^[[2J'"), std::string::npos) << usage.err;

  // A terminal, made by script(1) around the program.
  if (!besedka::testing::CanRunOnATerminal()) GTEST_SKIP() << "no script(1) to make a terminal";
  // Builds a single-quoted shell word. Each ' in the path becomes '\'' (close the quote, an
  // escaped quote, reopen), so any path survives script's -c.
  std::string command = "'";
  for (const char c : kTty) command += c == '\'' ? std::string("'\\''") : std::string(1, c);
  command += "' --plain --no-idle --seed 7";
  const RunResult terminal =
      RunTool("/usr/bin/script", {"-qec", command, "/dev/null"}, folder_.path(), "что-то\n");
  EXPECT_EQ(terminal.status, 0) << terminal.err;
  EXPECT_NE(terminal.out.find("^[[2Jочистка"), std::string::npos) << terminal.out;
  // On a terminal the ESC appears as ^[, and no raw ESC byte appears anywhere in the output.
  EXPECT_EQ(terminal.out.find('\x1b'), std::string::npos) << terminal.out;
}

// Two programs on one Base, each learning a phrase on every turn: without a
// lock around each turn, one saves over what the other has just learned.
TEST_F(TtyTest, TwoCopiesLearningAtOnceKeepEverythingBothLearned) {
  constexpr int kCopies = 2;
  constexpr int kPhrases = 40;
  TempFolder io;
  // Keys and answers start from what SetUp wrote. A multiset for the answers catches a lost or a
  // doubled line.
  std::set<std::string> keys = {"ПРИВЕТ", "КАК ДЕЛА?"};
  std::multiset<std::string> answers = {"Ответ на слова."};
  std::vector<std::unique_ptr<besedka::testing::ChildProcess>> copies;
  for (int copy = 0; copy < kCopies; ++copy) {
    std::string input;
    for (int i = 0; i < kPhrases; ++i) {
      // No key is found in these, so every one falls through to learning.
      const std::string phrase = std::to_string(i) + " from copy " + std::to_string(copy);
      input += phrase + "\n";
      if (i == 0) continue;  // a first phrase answers no reply: nothing is learned
      // A learned phrase is expected with the full stop that the echo adds.
      keys.insert(phrase + ".");
      answers.insert(phrase + ".");
    }
    const std::string name = std::to_string(copy);
    WriteFile(io / ("in" + name), input);
    // Both copies are started before either is waited on, so their turns overlap. Each copy has
    // its own seed and its own stdin, stdout and stderr files.
    copies.push_back(std::make_unique<besedka::testing::ChildProcess>(
        kTty, std::vector<std::string>{"--plain", "--no-idle", "--seed", name}, folder_.path(),
        io / ("in" + name), io / ("out" + name), io / ("err" + name)));
  }
  for (int copy = 0; copy < kCopies; ++copy) {
    EXPECT_EQ(copies[copy]->Wait(), 0) << ReadFile(io / ("err" + std::to_string(copy)));
    const std::string out = ReadFile(io / ("out" + std::to_string(copy)));
    // Each of the 40 phrases gives an echo and a reply: 80 lines.
    EXPECT_EQ(Lines(out).size(), 2u * kPhrases) << out;
  }

  const std::vector<std::string> base = DataLines(folder_ / "Base" / "Words.Dat");
  std::set<std::string> base_keys;
  for (std::size_t i = 1; i < base.size(); ++i)
    base_keys.insert(base[i].substr(0, base[i].find('^')));
  EXPECT_EQ(base_keys, keys);
  // The set hides duplicate keys, but the size check catches them: 1 header + 2 + 2 × 39 = 81
  // lines.
  EXPECT_EQ(base.size(), 1 + keys.size());
  const std::vector<std::string> w2 = DataLines(folder_ / "Base" / "W2.Dat");
  EXPECT_EQ(std::multiset<std::string>(w2.begin(), w2.end()), answers);
}

TEST_F(TtyTest, CommandsPrintNoDisplayLinesAndUnknownOnesAreNotSaid) {
  const RunResult run = Chat("привет\n/undo\n/new\n/neww\nпривет\n/exit\n");
  EXPECT_EQ(run.status, 0);
  // After /new the display is empty again, so the second greeting is no repetition.
  EXPECT_EQ(run.out, "Привет.\nПривет!\nПривет.\nПривет!\n");
  EXPECT_NE(run.err.find("unknown command /neww"), std::string::npos) << run.err;
  // The new dialogue is what the log holds.
  const std::vector<std::string> log = DataLines(folder_ / "Base" / "Log.Brimox");
  // After /new, the logged block holds only the one-turn dialogue that followed: nine lines.
  ASSERT_EQ(log.size(), 9u);
  EXPECT_EQ(log[6], "USER:     Привет.");
  // W2.Dat is unchanged, so nothing was learned.
  EXPECT_EQ(ReadFile(folder_ / "Base" / "W2.Dat"), W("Ответ на слова.\r\n"));
}

TEST_F(TtyTest, WhyExplainsTheLastTurnTakenWithItsDraws) {
  // /why prints its report on standard error, never on standard output.
  const RunResult run = Chat("/why\nну как дела?\n/why\nвася\n/why\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Ну как дела?\nХорошо.\nВася.\nОтвет на слова.\n");  // no report among them
  const std::size_t none = run.err.find("No turn has been taken yet.");
  const std::size_t lookup = run.err.find(
      "Lookup: line 3 of Base/Words.Dat answers, with the key «КАК ДЕЛА?»; drew answer 1 of 1: "
      "«Хорошо.»");
  const std::size_t fallback =
      run.err.find("line 1 of the 1 of Base/W2.Dat, drawn: «Ответ на слова.»");
  const std::size_t learned = run.err.find("appended the key line «ВАСЯ.^» to Base/Words.Dat");
  EXPECT_NE(none, std::string::npos) << run.err;
  EXPECT_NE(lookup, std::string::npos) << run.err;
  EXPECT_NE(fallback, std::string::npos) << run.err;
  EXPECT_NE(learned, std::string::npos) << run.err;
  // The reports must appear in turn order: none yet, then the lookup, then the fallback draw, then
  // the learned key line.
  EXPECT_TRUE(none < lookup && lookup < fallback && fallback < learned) << run.err;
}

TEST_F(TtyTest, FileErrorsArePrintedWithAFullStopAndTheirDetailAndTheChatGoesOn) {
  // With Povtor.Dat gone, the repeated greeting makes no output line at all, not even its echo.
  // The error is printed once and the next turn proceeds.
  fs::remove(folder_ / "Base" / "Povtor.Dat");
  const RunResult run = Chat("привет\nпривет\nкак дела?\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Привет.\nПривет!\nКак дела?\nХорошо.\n");
  EXPECT_EQ(run.err,
            "Cannot open file Base\\Povtor.Dat. (Base\\Povtor.Dat: No such file or directory)\n");
}

TEST_F(TtyTest, ChangesIntoTheDirectoryGivenWithC) {
  TempFolder elsewhere;
  // -C switches into folder_ before Base is opened, so the log lands there and not in the working
  // directory.
  const RunResult run = RunTool(kTty, {"--plain", "--no-idle", "-C", folder_.path().string()},
                                elsewhere.path(), "привет\n/exit\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Привет.\nПривет!\n");
  EXPECT_EQ(LogBlocks(folder_.path()), 1);

  // A missing -C directory gives status 1 and a message that names it.
  const RunResult missing = RunTool(kTty, {"-C", (folder_ / "nowhere").string()}, elsewhere.path());
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("nowhere"), std::string::npos);
}

TEST_F(TtyTest, UsageErrorsExitWithTwo) {
  // An unknown option, --seed without a value or with a non-numeric one, and -C with no directory
  // each exit with 2 and print nothing on standard output.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--colour"}, {"--seed"}, {"--seed", "x1"}, {"-C"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const RunResult run = RunTool(kTty, args, folder_.path(), "привет\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(RunTool(kTty, {"--help"}, folder_.path()).status, 0);
}

}  // namespace
}  // namespace besedka::tools::testing
