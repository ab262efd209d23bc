// The block appended to "Base\Log.Brimox" at exit.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/clock.h"
#include "engine/conversation.h"
#include "tests/engine/conversation_fixture.h"

namespace besedka::engine {
namespace {

using testing::ConversationTest;
using testing::ExpectFileError;

using Lines_ = std::vector<std::string>;

// Short date in day, month, year order with "." as the separator, which gives "14.12.2026" in the
// block; the time shows the hour without a leading zero.
storage::RegionalSettings DayMonthYear24() {
  storage::RegionalSettings settings;
  settings.short_date_format = "dd/MM/yyyy";
  settings.date_separator = ".";
  return settings;
}

// The block's lines in UTF-8, for 14 December 2026, 9:05:07.
Lines_ Block(int learned, const Lines_& transcript) {
  // A blank line, 80 dashes, the date and time framed by underscores and tildes indented 22
  // spaces, the learned-phrase count, the transcript lines, then 53 equals signs.
  Lines_ block = {
      "",
      std::string(80, '-'),
      std::string(22, ' ') + std::string(30, '_'),
      std::string(22, ' ') + "Дата - 14.12.2026   |   Время -9:05:07",
      std::string(22, ' ') + std::string(30, '~'),
      "//Загружено фраз выученных программой: " + std::to_string(learned),
  };
  block.insert(block.end(), transcript.begin(), transcript.end());
  block.push_back(std::string(53, '='));
  return block;
}

Lines_ Join(Lines_ first, const Lines_& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

class ExitLogTest : public ConversationTest {
 protected:
  FixedClock clock_{{2026, 12, 14, 9, 5, 7}, DayMonthYear24()};
};

TEST_F(ExitLogTest, FirstExitOnAnEmptyLogWritesExactlyOneBlock) {
  WriteBytes("Log.Brimox", "");
  conversation_.WriteExitLog(clock_);
  // The write turns the empty file into RTF, yet Lines reads back exactly one block, with the
  // count 2 from the fixture's phrase base.
  EXPECT_EQ(Lines("Log.Brimox"), Block(2, {}));
  EXPECT_EQ(ReadBytes("Log.Brimox").rfind("{\\rtf", 0), 0u);  // saved as RTF
}

TEST_F(ExitLogTest, BlockHoldsTheTranscriptWithUndoneLinesButWithoutRemarks) {
  SetPrevReply("Понятно.");
  Say("вася", {0, 0});  // learns the key "ВАСЯ.^"
  Say("как дела?", {1, 1});
  conversation_.Undo();
  state().IdleCount = 89;
  random_.Push(89);
  random_.Push(1);
  ASSERT_TRUE(conversation_.IdleTick());

  conversation_.WriteExitLog(clock_);
  // The undone "Хорошо!" stays in the block while the idle remark does not. The count is 3 because
  // the first turn added a key line to Words.Dat.
  EXPECT_EQ(Lines("Log.Brimox"),
            Join({"Журнал"}, Block(3, {"USER:     Вася.", "CPU:     Ответ 0", "USER:     Как дела?",
                                       "CPU:     Хорошо!"})));
  EXPECT_EQ(conversation_.transcript().GetCount(), 4);  // read, not changed
}

TEST_F(ExitLogTest, NewDialogueLeavesOnlyWhatWasSaidSince) {
  Say("как дела?", {1, 0});
  conversation_.NewDialogue();
  conversation_.WriteExitLog(clock_);
  Say("как дела? ну", {1, 1});
  conversation_.WriteExitLog(clock_);
  // After NewDialogue the first exit writes a block with no transcript. The second block holds
  // only the later turn, and each exit appends after what the log already held.
  EXPECT_EQ(Lines("Log.Brimox"), Join(Join({"Журнал"}, Block(2, {})),
                                      Block(2, {"USER:     Как дела? ну.", "CPU:     Хорошо!"})));
}

TEST_F(ExitLogTest, CountLineIsThePhraseBaseLineCountLessOne) {
  const struct {
    std::string phrase_base;  // plain text, Windows-1251
    int learned;
  } cases[] = {
      {"", -1},
      {"header\r\n", 0},
      {"header\r\nA^\r\nB^b;\r\n", 2},
  };
  // Each case empties the log first, so only its own block is compared. An empty phrase base gives
  // -1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.learned);
    WriteBytes("Log.Brimox", "");
    WriteBytes("Words.Dat", c.phrase_base);
    conversation_.WriteExitLog(clock_);
    EXPECT_EQ(Lines("Log.Brimox"), Block(c.learned, {}));
  }
}

TEST_F(ExitLogTest, FailedExitLeavesTheLogAsItWas) {
  const std::string log = ReadBytes("Log.Brimox");

  std::filesystem::remove(PathOf("Words.Dat"));
  // With the phrase base missing, the exit fails and leaves the log's bytes exactly as they were.
  ExpectFileError([&] { conversation_.WriteExitLog(clock_); }, "Cannot open file Base\\Words.dat");
  EXPECT_EQ(ReadBytes("Log.Brimox"), log);
  WriteLines("Words.Dat", {"Фразы"});

  MakeReadOnly("Log.Brimox");
  ExpectFileError([&] { conversation_.WriteExitLog(clock_); },
                  "Cannot create file Base\\Log.Brimox");
  EXPECT_EQ(ReadBytes("Log.Brimox"), log);

  RemoveFile("Log.Brimox");
  // A missing log is reported as an error, and no new log file is created.
  ExpectFileError([&] { conversation_.WriteExitLog(clock_); }, "Cannot open file Base\\Log.Brimox");
  EXPECT_FALSE(std::filesystem::exists(PathOf("Log.Brimox")));
}

}  // namespace
}  // namespace besedka::engine
