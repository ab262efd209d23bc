// stats, check, why, forget, teach, train and export run as programs on
// small bases in a fresh folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/conversation.h"
#include "engine/random.h"
#include "engine/text.h"
#include "storage/base_lock.h"
#include "storage/line_list.h"
#include "storage/rtf.h"
#include "tests/tools/tool_run.h"

namespace besedka::tools::testing {
namespace {

namespace fs = std::filesystem;

// The program every test runs, through RunTool; its path comes from the build macro.
const std::string kBase = BESEDKA_BASE_BIN;

// Builds a plain data file: each line is passed through W and ended with CR LF, the last one too,
// so {"a", "b"} gives "a\r\nb\r\n".
std::string Plain(const std::vector<std::string>& utf8_lines) {
  std::string text;
  for (const std::string& line : utf8_lines) text += W(line) + "\r\n";
  return text;
}

// The same lines passed through W but written as an RTF document, so a test can check that a
// command keeps a file's form.
std::string Rtf(const std::vector<std::string>& utf8_lines) {
  std::vector<std::string> lines;
  for (const std::string& line : utf8_lines) lines.push_back(W(line));
  return storage::WriteRtf(lines);
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A Base in a fresh folder: every reply list has lines that name it, the
// phrase base a few keys, the answer lists a few phrases.
class BaseCommandTest : public ::testing::Test {
 protected:
  // Words.Dat holds a header and three keys; «Хорошо.» appears twice among the three answers of
  // «КАК ДЕЛА?», which why reports as 2 in 3.
  void SetUp() override {
    fs::create_directory(folder_ / "Base");
    Put("Words.Dat", Plain({"Фразы", "КАК ДЕЛА?^Хорошо.;Нормально.;Хорошо.;", "ПОКА^Пока!;",
                            "КАК ТЕБЯ ЗОВУТ?^Петя.;"}));
    Put("W1.Dat", Plain({"Вопрос 0.", "Вопрос 1."}));
    Put("W2.Dat", Plain({"Ответ 0.", "Ответ 1."}));
    Put("X.Dat", Plain({"Не ругайся."}));
    Put("Povtor.Dat", Plain({"Повторяешься."}));
    Put("BigString.Dat", Plain({"Длинно."}));
    Put("Pause.Dat", Plain({"Ты здесь?"}));
    Put("Log.Brimox", "");
  }

  void Put(std::string_view name, std::string_view bytes) {
    WriteFile(folder_ / "Base" / name, bytes);
  }
  std::string Bytes(std::string_view name) const { return ReadFile(folder_ / "Base" / name); }

  /// Every data file's bytes, to show that a command changed nothing.
  std::map<std::string, std::string> Snapshot() const {
    // Keyed by file name, so comparing two snapshots catches a changed, added or removed file.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder_ / "Base")) {
      files[entry.path().filename().string()] = ReadFile(entry.path());
    }
    return files;
  }

  /// Lines of Base/<name> as the program loads them, in UTF-8.
  std::vector<std::string> DataLines(std::string_view name) const {
    // Loads through LineList as the program does, then converts each line with Cp1251ToUtf8 for
    // comparison with UTF-8 literals.
    storage::LineList list;
    list.LoadFromFile((folder_ / "Base" / name).string());
    std::vector<std::string> lines;
    for (const std::string& line : list.lines()) lines.push_back(storage::Cp1251ToUtf8(line));
    return lines;
  }

  // Runs in folder_, so the relative Base/ names resolve inside the test's own folder.
  RunResult Run(const std::vector<std::string>& args, std::string_view input = "") {
    return RunTool(kBase, args, folder_.path(), input);
  }

  // A TempFolder, not a TempDir: the test's current directory stays as it is, and each run gets
  // the folder as its own.
  TempFolder folder_;
};

TEST_F(BaseCommandTest, CheckReportsEachProblemWithItsFileLineAndText) {
  // Reported lines count from 1, so the line at index 2, «ПОКАЖИ», is reported as Words.Dat:3.
  Put("Words.Dat",
      Plain({"Фразы", "ПОКА^Пока!;", "ПОКАЖИ^Смотри.;", "ТЫ ДУРАК^Сам.;", "Привет^Здравствуй.;",
             "ПУСТО.^", "без ключа", "ОТКРЫТО^а;б", "ААБ^q;", "АААБ^w;"}));
  // An empty X.Dat and a Pause.Dat ending in an empty line add two problems, and the missing
  // BigString.Dat a third: nine in all with the six in Words.Dat.
  Put("X.Dat", "");
  Put("Pause.Dat", Plain({"Ты здесь?", ""}));
  fs::remove(folder_ / "Base" / "BigString.Dat");

  // Status 1 means at least one problem was found.
  const RunResult check = Run({"check"});
  EXPECT_EQ(check.status, 1) << check.err;
  for (const char* expected : {
           "Base/Words.Dat:3: key «ПОКАЖИ» never answers: the earlier key «ПОКА» (line 2) is "
           "found in it first\n    «ПОКАЖИ^Смотри.;»\n",
           "Base/Words.Dat:4: key «ТЫ ДУРАК» holds the abuse word «ДУРА»",
           "Base/Words.Dat:5: key «Привет» is not upper-case",
           "Base/Words.Dat:6: key «ПУСТО.» has no answers",
           "Base/Words.Dat:7: no key",
           "Base/Words.Dat:8: the text after the last \";\", «б», is never chosen",
           "Base/X.Dat: empty: the program would answer with an empty line",
           "Base/BigString.Dat: missing: the program fails with \"Cannot open file "
           "Base\\BigString.Dat.\"",
           "Base/Pause.Dat:2: empty line",
           "9 problems.\n",
       }) {
    EXPECT_TRUE(Has(check.out, expected)) << expected << "\nin:\n" << check.out;
  }
  // АААБ holds ААБ, but the program's scan does not find it there.
  EXPECT_FALSE(Has(check.out, "Words.Dat:10")) << check.out;

  const RunResult json = Run({"check", "--json"});
  EXPECT_EQ(json.status, 1);
  EXPECT_TRUE(Has(json.out, "\"problem\": \"shadowed\"")) << json.out;
  EXPECT_TRUE(Has(json.out, "\"count\": 9")) << json.out;

  // -C points the tool at the sample data in the source tree, which must pass with status 0 and no
  // problems.
  const RunResult sample =
      RunTool(kBase, {"-C", BESEDKA_SOURCE_DIR "/data", "check"}, folder_.path());
  EXPECT_EQ(sample.status, 0) << sample.out;
  EXPECT_EQ(sample.out, "No problems found.\n");
}

TEST_F(BaseCommandTest, StatsCountsFilesKeysAndAnswers) {
  // Keys А, Б, В and ВА hold 3, 1, 0 and 2 answers: 6 in all; sorted as 0, 1, 2, 3 the median is
  // (1 + 2) / 2 = 1.5; the header is not a key and «без ключа» is the one unreadable line of 6.
  Put("Words.Dat", Rtf({"Фразы", "А^1;2;3;", "Б^1;", "В^", "ВА^1;2;", "без ключа"}));
  fs::remove(folder_ / "Base" / "Pause.Dat");
  const RunResult text = Run({"stats"});
  // The missing Pause.Dat alone makes the status 1, while the other files are still counted.
  EXPECT_EQ(text.status, 1);  // a data file is missing
  EXPECT_TRUE(Has(text.out, "Base/Words.Dat       RTF")) << text.out;
  EXPECT_TRUE(Has(text.out, "Base/W1.Dat          plain  ")) << text.out;
  EXPECT_TRUE(Has(text.out, "Base/Pause.Dat       Cannot open file Base\\Pause.Dat.")) << text.out;
  EXPECT_TRUE(Has(text.out,
                  "Phrase base: 4 keys with 6 answers; answers per key: min 0, "
                  "median 1.5, max 3\n"))
      << text.out;
  // В has no answers; ВА is answered by А, which is found in it first.
  EXPECT_TRUE(Has(text.out,
                  "Keys that can never answer: 2 (1 without answers, 1 shadowed by an "
                  "earlier key)\n"))
      << text.out;
  EXPECT_TRUE(Has(text.out, "Lines the lookup cannot read: 1\n")) << text.out;

  const RunResult json = Run({"stats", "--json"});
  for (const char* expected : {"\"keys\": 4", "\"answers\": 6", "\"median\": 1.5", "\"total\": 2",
                               "\"form\": \"rtf\"", "\"lines\": 6", "\"unreadable_lines\": 1"}) {
    EXPECT_TRUE(Has(json.out, expected)) << expected << "\nin:\n" << json.out;
  }
}

TEST_F(BaseCommandTest, WhyExplainsTheStagesAndChangesNothing) {
  const auto before = Snapshot();
  // Each case gives the arguments and parts the output must contain; the last argument names the
  // case in the trace.
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> expected;
  } cases[] = {
      {{"why", "ты дура"},
       {"the abuse word «ДУРА» is found, so the reply is a random line of Base/X.Dat (1 lines"}},
      {{"why", "ну как дела?"},
       {"Lookup: line 2 of Base/Words.Dat answers, with the key «КАК ДЕЛА?»:\n"
        "  2 in 3  «Хорошо.»\n  1 in 3  «Нормально.»\n"}},
      {{"why", "--after", "Как тебя зовут?", "вася"},
       {"Fallback: the phrase does not end in \"?\", so the reply is a random line of "
        "Base/W2.Dat (2 lines, each 1 in 2).",
        "  appends «Вася.» to Base/W1.Dat (the previous reply holds \"?\")\n"
        "  appends the key line «ВАСЯ.^» to Base/Words.Dat\n"
        "  attaches «Вася.» to the key «КАК ТЕБЯ ЗОВУТ?» (line 4), which moves to the end\n"}},
      {{"why", "вася"}, {"  nothing: without a previous reply"}},
      {{"why", std::string(120, 'x')},
       {"Over-long check: fires in 4 turns of 6", "Base/BigString.Dat (1 lines"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const RunResult why = Run(c.args);
    EXPECT_EQ(why.status, 0) << why.err;
    for (const std::string& expected : c.expected) {
      EXPECT_TRUE(Has(why.out, expected)) << expected << "\nin:\n" << why.out;
    }
  }
  // «Хорошо.» is two of the three answers of «КАК ДЕЛА?», so its chance is 2 / 3, printed as
  // 0.666667.
  const RunResult json = Run({"why", "--json", "как дела?"});
  EXPECT_TRUE(Has(json.out, "\"chance\": 0.666667")) << json.out;
  // why only explains: every data file keeps its bytes.
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(BaseCommandTest, ForgetRemovesWhatAPhraseTaughtAndLeavesTheRestAsItWas) {
  // «привет» is taught as «Привет.», so both «ПРИВЕТ.» key lines and both «Привет.» answers of
  // «КАК ДЕЛА?» go, while «Привет.ну» and the key «ПРИВЕТ» without the full stop stay.
  const std::vector<std::string> base = {"Фразы",
                                         "ПРИВЕТ.^Здравствуй.;",
                                         "КАК ДЕЛА?^Привет.;Хорошо.;Привет.;",
                                         "ДРУГОЕ^Привет.ну;",
                                         "ПРИВЕТ.^второй;",
                                         "ПРИВЕТ^Привет!;"};
  Put("Words.Dat", Rtf(base));                                // an RTF file stays RTF
  Put("W1.Dat", Plain({"Привет.", "Вопрос 1.", "Привет."}));  // a plain one stays plain
  const auto before = Snapshot();

  // --dry-run reports what it would remove with file and line but saves nothing, as the snapshot
  // shows.
  const RunResult dry = Run({"forget", "--dry-run", "привет"});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_TRUE(Has(dry.out, "Base/Words.Dat:2: would remove the key line «ПРИВЕТ.^Здравствуй.;»"))
      << dry.out;
  EXPECT_TRUE(Has(dry.out, "Base/W1.Dat:3: would remove «Привет.»")) << dry.out;
  EXPECT_TRUE(Has(dry.out, "Nothing was saved (--dry-run).")) << dry.out;
  EXPECT_EQ(Snapshot(), before);

  const RunResult forget = Run({"forget", "привет"});
  EXPECT_EQ(forget.status, 0) << forget.err;
  EXPECT_TRUE(Has(forget.out, "Saved Base/Words.Dat, Base/W1.Dat.\n")) << forget.out;
  EXPECT_EQ(Bytes("Words.Dat"),
            Rtf({"Фразы", "КАК ДЕЛА?^Хорошо.;", "ДРУГОЕ^Привет.ну;", "ПРИВЕТ^Привет!;"}));
  EXPECT_EQ(Bytes("W1.Dat"), Plain({"Вопрос 1."}));
  auto after = Snapshot();
  for (const char* changed : {"Words.Dat", "W1.Dat"}) after.erase(changed);
  auto untouched = before;
  for (const char* changed : {"Words.Dat", "W1.Dat"}) untouched.erase(changed);
  EXPECT_EQ(after, untouched);

  // With nothing left to remove, a second forget fails with status 1.
  const RunResult again = Run({"forget", "привет"});
  EXPECT_EQ(again.status, 1);
  EXPECT_TRUE(Has(again.err, "«Привет.» was not learned")) << again.err;
}

TEST_F(BaseCommandTest, ForgetAndTeachRefuseBadInputAndWriteNothing) {
  // «ПОКА^Пока!» lacks its closing ";", which teach refuses for that key; W2.Dat is removed so
  // forget fails on opening it.
  Put("Words.Dat", Plain({"Фразы", "ПОКА^Пока!", "ПРИВЕТ^Привет!;"}));
  fs::remove(folder_ / "Base" / "W2.Dat");
  const auto before = Snapshot();
  // Column numbers count characters from 1: «привет ☺» has ☺ at 8 and «звонок\a» the bell at 7.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"forget", "привет ☺"},
       "forget: TEXT, column 8: the character U+263A '☺' has no "
       "Windows-1251 byte; nothing was changed"},
      {{"forget", "привет!"}, "Cannot open file Base\\W2.Dat."},
      {{"teach", "пока", "Ну пока."},
       "ends without \";\": an answer added would run into its last"},
      {{"teach", "ключ", "а;б"}, "an ANSWER holds \";\""},
      {{"teach", "ключ", "звонок\a"}, "ANSWER, column 7: the control character U+0007"},
      {{"teach", "к^люч", "ответ"}, "KEY holds \"^\" after its first character"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const RunResult run = Run(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Has(run.err, c.error)) << run.err;
    // Every refusal leaves all data files as they were.
    EXPECT_EQ(Snapshot(), before);
  }
  // An empty phrase base has no header, so teach refuses and leaves it empty.
  Put("Words.Dat", "");
  const RunResult empty = Run({"teach", "ключ", "ответ"});
  EXPECT_EQ(empty.status, 1);
  EXPECT_TRUE(Has(empty.err, "give it a header line first")) << empty.err;
  EXPECT_EQ(Bytes("Words.Dat"), "");
}

TEST_F(BaseCommandTest, TeachPlacesAKeyWhereTheLookupReachesItAndWarnsOfWhatItCannotAvoid) {
  // Each case gives the base, the arguments after teach, the whole base after it and a part of the
  // output.
  const struct {
    const char* name;
    std::vector<std::string> base;
    std::vector<std::string> args;
    std::vector<std::string> base_after;
    std::string expected;
  } cases[] = {
      {"new key before the key found in it",
       {"Фразы", "ДЕЛА^Норм.;", "ПОКА^Пока!;"},
       {"как дела", "Хорошо."},
       {"Фразы", "КАК ДЕЛА^Хорошо.;", "ДЕЛА^Норм.;", "ПОКА^Пока!;"},
       "Base/Words.Dat:2: added the key line «КАК ДЕЛА^» before the key «ДЕЛА», which would be "
       "found in it first"},
      {"new key at the end",
       {"Фразы", "ПОКА^Пока!;"},
       {"спасибо!", "Пожалуйста."},
       {"Фразы", "ПОКА^Пока!;", "СПАСИБО!^Пожалуйста.;"},
       "added the key line «СПАСИБО!^» at the end"},
      {"answers of a key it has are kept once",
       {"Фразы", "ПОКА^Пока!;", "ДА^Да.;"},
       {"пока", "Пока!", "До встречи."},
       {"Фразы", "ПОКА^Пока!;До встречи.;", "ДА^Да.;"},
       "«Пока!» is an answer of «ПОКА» already"},
      {"a key given its first answers shadows a later one",
       {"Фразы", "ПОКА^", "ПОКАЖИ^Смотри.;"},
       {"пока", "Пока!"},
       {"Фразы", "ПОКА^Пока!;", "ПОКАЖИ^Смотри.;"},
       "warning: the key «ПОКАЖИ» (line 3) no longer answers"},
      {"a key the lookup cannot reach stays so",
       {"Фразы", "ПОКА^Пока!;", "ПОКАЖИ^"},
       {"покажи", "Вот."},
       {"Фразы", "ПОКА^Пока!;", "ПОКАЖИ^Вот.;"},
       "warning: the key «ПОКАЖИ» still never answers: the earlier key «ПОКА» (line 2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put("Words.Dat", Plain(c.base));
    std::vector<std::string> args = {"teach"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult teach = Run(args);
    EXPECT_EQ(teach.status, 0) << teach.err;
    EXPECT_TRUE(Has(teach.out, c.expected)) << teach.out;
    // The file stays plain, and lines other than the one taught keep their bytes.
    EXPECT_EQ(Bytes("Words.Dat"), Plain(c.base_after));  // still plain, nothing else changed
  }
}

// The program itself, one turn per dialogue line with a save after each: the
// display holds lines i-2 and i-1, the previous reply is line i-1, and the
// gate sends the turn straight to the lookup (the over-long rule does not
// fire).
class StraightToLookup : public engine::Random {
 public:
  // Reseeding does nothing, so the draws stay the same from turn to turn.
  void Reseed() override {}
  // Gives 1 only for a draw below kGateBound and 0 for every other, so each turn takes the same
  // choices each time.
  int Below(int n) override { return n == engine::kGateBound ? 1 : 0; }
};

// Replays dialogues in-process as the reference train must match; the current directory moves to
// folder so the conversation's relative Base names resolve there, and comes back at the end.
void LearnTurnByTurn(const fs::path& folder,
                     const std::vector<std::vector<std::string>>& dialogues) {
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  StraightToLookup random;
  for (const std::vector<std::string>& dialogue : dialogues) {
    for (std::size_t i = 0; i < dialogue.size(); ++i) {
      // A fresh conversation for each line: only the display and previous reply set below carry
      // one turn into the next.
      engine::Conversation conversation(random);
      // A dialogue line as the program would have shown it, first letter upper-cased and its end
      // punctuated.
      const auto displayed = [&](std::size_t n) {
        return engine::PunctuateEnd(engine::UpcaseFirst(W(dialogue[n])));
      };
      if (i >= 2) conversation.display().Add(displayed(i - 2));
      if (i >= 1) {
        conversation.display().Add(displayed(i - 1));
        // The previous reply is the line before, set in both the plain and the upper-case field.
        conversation.state().PrevReply = conversation.state().PrevReplyUpper = displayed(i - 1);
      }
      conversation.Turn(W(dialogue[i]));
    }
  }
  fs::current_path(previous);
}

TEST_F(BaseCommandTest, TrainLearnsAsTheProgramWouldTurnByTurn) {
  // 11 lines and 6 lines give the 17 lines in 2 dialogues that train reports.
  const std::vector<std::vector<std::string>> dialogues = {
      {"привет", "Как тебя зовут?", "вася", "а тебя?", "петя", "а тебя?", "ну ты дура", "как дела?",
       "хорошо", std::string(115, 'z'), "вася"},
      {"что нового", "вася", "ничего, а у тебя?", "Вася.", "ничего", "вася"},
  };
  std::string text;
  for (const auto& dialogue : dialogues) {
    for (const std::string& line : dialogue) text += line + "\n";
    text += "  \n";  // spaces only: a blank line
  }
  WriteFile(folder_ / "dialogue.txt", text);
  // The reference starts from the untrained Base copied here, before train changes folder_'s.
  TempFolder reference;
  fs::copy(folder_ / "Base", reference / "Base");

  const RunResult train = Run({"train", "dialogue.txt"});
  ASSERT_EQ(train.status, 0) << train.err;
  EXPECT_TRUE(Has(train.out, "Trained on 17 lines in 2 dialogues:")) << train.out;
  LearnTurnByTurn(reference.path(), dialogues);
  for (const char* file : {"Words.Dat", "W1.Dat", "W2.Dat"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(Bytes(file), ReadFile(reference / "Base" / file));
  }
  // Training did change the phrase base set up in SetUp, so the equality above is not trivial.
  EXPECT_NE(Bytes("Words.Dat"), Plain({"Фразы", "КАК ДЕЛА?^Хорошо.;Нормально.;Хорошо.;",
                                       "ПОКА^Пока!;", "КАК ТЕБЯ ЗОВУТ?^Петя.;"}));

  // The same dialogues from a conversation log give the same files.
  TempFolder from_log;
  // folder_'s Base already holds the first training, so the expected result of training from the
  // log is the reference learned a second time.
  fs::copy(reference / "Base", from_log / "Base", fs::copy_options::recursive);
  LearnTurnByTurn(from_log.path(), dialogues);  // the reference, learned twice over
  // The log starts with an empty line and a rule of 80 dashes; even lines of a dialogue are USER
  // lines, odd ones CPU lines, and each dialogue ends with a rule of 53 equal signs.
  std::vector<std::string> log = {"", std::string(80, '-')};
  for (const auto& dialogue : dialogues) {
    for (std::size_t i = 0; i < dialogue.size(); ++i) {
      log.push_back((i % 2 == 0 ? "USER:     " : "CPU:     ") + dialogue[i]);
    }
    log.push_back(std::string(53, '='));
  }
  // The log is written as RTF, as the test expects the program's own log to be.
  Put("Log.Brimox", Rtf(log));
  const RunResult from_log_run = Run({"train", "Base/Log.Brimox"});
  ASSERT_EQ(from_log_run.status, 0) << from_log_run.err;
  for (const char* file : {"Words.Dat", "W1.Dat", "W2.Dat"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(Bytes(file), ReadFile(from_log / "Base" / file));
  }
}

TEST_F(BaseCommandTest, TrainRefusesBadInputAndWritesNothing) {
  const auto before = Snapshot();
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"привет\nну ☺\n",
       "train: d.txt: line 2, column 4: character U+263A '☺' has no "
       "Windows-1251 byte; nothing was learned"},
      {"привет\n\x1b[2Jой\n", "line 2, column 1: control character U+001B"},
  };
  for (const auto& c : cases) {
    WriteFile(folder_ / "d.txt", c.text);
    const RunResult train = Run({"train", "d.txt"});
    EXPECT_EQ(train.status, 1);
    EXPECT_TRUE(Has(train.err, c.error)) << train.err;
  }
  const RunResult missing_text = Run({"train", "nope.txt"});
  EXPECT_EQ(missing_text.status, 1);
  // The message names the file and adds the system's own reason in brackets.
  EXPECT_EQ(missing_text.err, "Cannot open file nope.txt. (nope.txt: No such file or directory)\n");

  // Without W1.Dat, train fails when it opens that file.
  fs::remove(folder_ / "Base" / "W1.Dat");
  WriteFile(folder_ / "d.txt", "что нового\nничего\n");
  const RunResult missing_list = Run({"train", "d.txt"});
  EXPECT_EQ(missing_list.status, 1);
  EXPECT_TRUE(Has(missing_list.err, "Cannot open file Base\\W1.Dat.")) << missing_list.err;
  auto expected = before;
  expected.erase("W1.Dat");
  // Nothing but the removed W1.Dat differs: train wrote no file before failing.
  EXPECT_EQ(Snapshot(), expected);
}

TEST_F(BaseCommandTest, ExportGivesKeysWithTheirAnswersAsJsonAndCsv) {
  // A quoted answer, a key without answers, one with text after its last ";" and a line without
  // key cover each JSON and CSV shape below.
  Put("Words.Dat", Plain({"Фразы", "КЛЮЧ^а;\"б\";", "ПУСТО^", "ОТКРЫТО^а;б", "без ключа"}));
  const RunResult json = Run({"export", "Base/Words.Dat"});
  EXPECT_EQ(json.status, 0) << json.err;
  // Lines count from 1; a line without key has only its text, and one with text after its last ";"
  // gets that text too.
  EXPECT_EQ(json.out,
            "[\n"
            "{\"line\":1,\"text\":\"Фразы\"},\n"
            "{\"line\":2,\"key\":\"КЛЮЧ\",\"answers\":[\"а\",\"\\\"б\\\"\"]},\n"
            "{\"line\":3,\"key\":\"ПУСТО\",\"answers\":[]},\n"
            "{\"line\":4,\"key\":\"ОТКРЫТО\",\"answers\":[\"а\",\"б\"],\"text\":\"ОТКРЫТО^а;б\"},\n"
            "{\"line\":5,\"text\":\"без ключа\"}\n"
            "]\n");
  // CSV gives one row per answer, one row with empty text for a key without answers, and doubles
  // each quote inside a field.
  const RunResult csv = Run({"export", "--csv", "Base/Words.Dat"});
  EXPECT_EQ(csv.out,
            "line,key,text\r\n1,\"\",\"Фразы\"\r\n2,\"КЛЮЧ\",\"а\"\r\n2,\"КЛЮЧ\",\"\"\"б\"\"\"\r\n"
            "3,\"ПУСТО\",\"\"\r\n4,\"ОТКРЫТО\",\"а\"\r\n4,\"ОТКРЫТО\",\"б\"\r\n"
            "5,\"\",\"без ключа\"\r\n");
  // A file without keys exports as line and text only.
  const RunResult lines = Run({"export", "--csv", "Base/Pause.Dat"});
  EXPECT_EQ(lines.out, "line,text\r\n1,\"Ты здесь?\"\r\n");
  const RunResult missing = Run({"export", "Base/Nope.Dat"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err,
            "Cannot open file Base/Nope.Dat. (Base/Nope.Dat: No such file or directory)\n");

  // A file cut short: what can be read of it, a whole document, then the warning.
  const std::string rtf = Rtf({"раз", "два"});
  // Cutting at the last "}" leaves the document's group open.
  Put("Cut.Dat", rtf.substr(0, rtf.rfind('}')));  // the document's group never closes
  const RunResult cut = Run({"export", "Base/Cut.Dat"});
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.out, "[\n{\"line\":1,\"text\":\"раз\"},\n{\"line\":2,\"text\":\"два\"}\n]\n");
  EXPECT_TRUE(Has(cut.err, "Failed to Load Stream. (Base/Cut.Dat: the file is damaged")) << cut.err;
  // dump prints the lines it can read and also fails with status 1.
  const RunResult dump = Run({"dump", "Base/Cut.Dat"});
  EXPECT_EQ(dump.status, 1);
  EXPECT_EQ(dump.out, "раз\nдва\n");
}

TEST_F(BaseCommandTest, ChangingCommandsWaitForTheLockOfARunningProgram) {
  WriteFile(folder_ / "dialogue.txt", "что нового\nничего\n");
  const struct {
    std::vector<std::string> args;
    const char* file;
  } cases[] = {
      {{"teach", "ура", "Ура!"}, "Words.Dat"},
      {{"forget", "вопрос 1"}, "W1.Dat"},
      {{"train", "dialogue.txt"}, "Words.Dat"},
      {{"import", "dialogue.txt", "Base/Pause.Dat"}, "Pause.Dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    const std::string before = Bytes(c.file);
    // Held in an optional so the lock can be released in the middle of the case with reset.
    std::optional<storage::BaseLock> lock(std::in_place, (folder_ / "Base").string());
    ASSERT_TRUE(lock->held());
    RunResult run;
    // On its own thread because Run returns only when the program ends, which is after the lock is
    // let go.
    std::thread command([&] { run = Run(c.args); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // After 300 ms the file is unchanged: the command is still waiting for the lock.
    EXPECT_EQ(Bytes(c.file), before);  // still waiting
    lock.reset();
    command.join();
    EXPECT_EQ(run.status, 0) << run.err;
    // Once the lock is released the command finishes with status 0 and changes its file.
    EXPECT_NE(Bytes(c.file), before);
  }
}

}  // namespace
}  // namespace besedka::tools::testing
