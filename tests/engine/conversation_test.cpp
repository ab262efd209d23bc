/*
 * Drives Conversation through the ConversationTest fixture, scripting every random draw a turn
 * makes and checking what the turn leaves on the display, in the transcript, in the turn state and
 * in last_turn(). The cases cover the reply stages seen here: repetition, the abuse screen, and a
 * gate draw that leads on to lookup of a phrase-base key, the length check, the question list or
 * the statement list. Say() fails a test when a scripted draw is left over, so each draw list is
 * also the exact number of draws that path takes. Failing turns are checked to change nothing
 * shown, while file writes made before the failure stay made.
 */
#include "engine/conversation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data_files.h"
#include "engine/fixed_lists.h"
#include "tests/engine/conversation_fixture.h"

namespace besedka::engine {
namespace {

using testing::ConversationTest;
using ::testing::ElementsAre;
using testing::ExpectFileError;
using testing::U;
using testing::W;

// Concatenates `times` copies of the UTF-8 text; a count of zero or less gives an empty string.
// Used to build inputs whose length decides the length check.
std::string Repeat(const std::string& utf8, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += utf8;
  return result;
}

TEST_F(ConversationTest, TurnShowsPhraseAndReplyInTheSpeakersColoursAndRecordsThem) {
  state().IdleCount = 42;
  const Conversation::TurnOutcome outcome = Say("привет", {0, 1});

  EXPECT_TRUE(outcome.done);
  EXPECT_FALSE(outcome.farewell);
  const auto& lines = conversation_.display().lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(U(lines[0].text), "Привет.");
  EXPECT_EQ(lines[0].color, 2);
  EXPECT_EQ(U(lines[1].text), "Ответ 1");
  EXPECT_EQ(lines[1].color, 3);
  EXPECT_THAT(Transcript(), ElementsAre("USER:     Привет.", "CPU:     Ответ 1"));
  EXPECT_EQ(U(state().CurrentReply), "Ответ 1");
  EXPECT_EQ(U(state().PrevReply), "Ответ 1");
  EXPECT_EQ(U(state().PrevReplyUpper), "Ответ 1");  // upper-cased only by the next turn
  EXPECT_EQ(U(state().InputUpper), "ПРИВЕТ");
  EXPECT_EQ(state().IdleCount, 0);
  EXPECT_EQ(random_.reseeds(), 1);
}

// An empty input returns before reseeding or drawing, so the display, the transcript and IdleCount
// all stay as they were.
TEST_F(ConversationTest, EmptyInputDoesNothing) {
  state().IdleCount = 5;
  const Conversation::TurnOutcome outcome = conversation_.Turn("");
  EXPECT_FALSE(outcome.done);
  EXPECT_FALSE(outcome.farewell);
  EXPECT_EQ(random_.reseeds(), 0);
  EXPECT_EQ(random_.draws(), 0);
  EXPECT_EQ(conversation_.display().GetCount(), 0);
  EXPECT_EQ(conversation_.transcript().GetCount(), 0);
  EXPECT_EQ(state().IdleCount, 5);
}

// One turn each on a fresh conversation, so nothing is learned (no previous
// reply) and the files stay as the fixture wrote them.
TEST_F(ConversationTest, CascadeChoosesTheReplyByTheFirstStageThatFires) {
  // 109 letters plus the added period make 110 characters, long enough for the length check.
  // not_long ends in "!", which, like the "?" of "Как дела?", gets no added period, so it stays at
  // 109 characters and with gate draw 0 falls through to W2.Dat.
  const std::string long_input = Repeat("а", 109);  // becomes a 110-character phrase
  const std::string not_long = Repeat("а", 108) + "!";
  const struct {
    std::string input;
    std::vector<int> draws;
    const char* reply;
  } cases[] = {
      {"ты дурак", {1}, "Не ругайся 1"},  // the screen comes before the gate
      {"ты гад", {0, 0}, "Ответ 0"},
      {"как дела?", {1, 0}, "Нормально."},  // gate to the lookup, first answer
      {"как дела? ну", {0, 1}, "Хорошо!"},
      {"как дела", {0, 0}, "Ответ 0"},      // "КАК ДЕЛА?" is not in "КАК ДЕЛА"
      {"что нового?", {0, 1}, "Вопрос 1"},  // a question falls back to W1
      {long_input, {0, 1}, "Длинно 1"},
      {long_input, {2, 0}, "Длинно 0"},
      {long_input, {3, 0}, "Длинно 0"},
      {long_input, {4, 0}, "Длинно 0"},
      {long_input, {1, 0}, "Ответ 0"},  // draws 1 and 5 skip the length check
      {long_input, {5, 1}, "Ответ 1"},
      {not_long, {0, 0}, "Ответ 0"},
      {long_input + " как дела?", {1, 1}, "Хорошо!"},
  };
  // Each case gets its own random source and Conversation, so no learning or previous reply
  // carries over to the next case; the draw count checks that the path took exactly the scripted
  // draws.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input.substr(0, 40) + " draws " + std::to_string(c.draws[0]));
    ScriptedRandom random;
    for (int draw : c.draws) random.Push(draw);
    Conversation conversation(random);
    ASSERT_TRUE(conversation.Turn(W(c.input)).done);
    EXPECT_EQ(U(conversation.state().CurrentReply), c.reply);
    EXPECT_TRUE(random.used_up());
    EXPECT_EQ(random.draws(), static_cast<int>(c.draws.size()));
  }
}

TEST_F(ConversationTest, SamePhraseTwiceInARowGetsARepetitionReply) {
  Say("дура", {0});
  Say("дура", {1});  // abusive, but the repetition check comes first
  EXPECT_EQ(U(state().CurrentReply), "Повтор 1");
  Say("Дура", {0});  // "Дура." is the same phrase after UpcaseFirst
  EXPECT_EQ(U(state().CurrentReply), "Повтор 0");
  Say("ДУРА", {1});  // "ДУРА." differs from "Дура."
  EXPECT_EQ(U(state().CurrentReply), "Не ругайся 1");
  // Four turns of a phrase and a reply each; repetition and abuse replies are shown like any other
  // reply.
  EXPECT_EQ(conversation_.display().GetCount(), 8);
}

TEST_F(ConversationTest, RepetitionComparesWithTheDisplayLineBeforeTheLast) {
  Say("как дела?", {1, 0});
  state().IdleCount = 89;
  random_.Push(89);  // threshold 90
  random_.Push(0);   // the remark
  // IdleTick returns true once it has added a remark, and that remark becomes the last display
  // line.
  ASSERT_TRUE(conversation_.IdleTick());
  // The line before the last is now the reply, not the user's phrase.
  Say("как дела?", {1, 1});
  EXPECT_EQ(U(state().CurrentReply), "Хорошо!");

  // After an undo of the reply the display holds one line: no line before
  // the last, so no repetition; then the phrase stands before the last again.
  conversation_.NewDialogue();
  Say("как дела?", {1, 0});
  conversation_.Undo();
  Say("как дела?", {1, 1});
  EXPECT_EQ(U(state().CurrentReply), "Хорошо!");
  // The display now holds the phrase and then its reply, so the phrase stands before the last and
  // the repeat takes a single draw.
  Say("как дела?", {0});
  EXPECT_EQ(U(state().CurrentReply), "Повтор 0");
}

// A farewell turn still shows both of its lines. Here "пока" and "ПОКА!" count as farewells; a
// doubled "!" or a word before it does not.
TEST_F(ConversationTest, FarewellIsReportedAfterTheReplyIsShown) {
  EXPECT_TRUE(Say("пока", {0, 0}).farewell);
  EXPECT_EQ(conversation_.display().GetCount(), 2);
  EXPECT_FALSE(Say("пока!!", {0, 0}).farewell);
  EXPECT_TRUE(Say("ПОКА!", {0, 0}).farewell);
  EXPECT_FALSE(Say("ну, пока", {0, 0}).farewell);
}

TEST_F(ConversationTest, UndoAndNewDialogueChangeOnlyTheDisplayAndTranscript) {
  Say("как дела?", {1, 0});
  state().IdleCount = 30;
  // Undo takes only the last display line, the reply, and makes no draw; the transcript still
  // holds both lines.
  conversation_.Undo();
  EXPECT_THAT(DisplayTexts(), ElementsAre("Как дела?"));
  EXPECT_EQ(conversation_.transcript().GetCount(), 2);  // the transcript keeps it

  // NewDialogue empties the display and the transcript but leaves turn state such as PrevReply and
  // IdleCount untouched.
  conversation_.NewDialogue();
  EXPECT_EQ(conversation_.display().GetCount(), 0);
  EXPECT_EQ(conversation_.transcript().GetCount(), 0);
  EXPECT_EQ(U(state().PrevReply), "Нормально.");
  EXPECT_EQ(state().IdleCount, 30);
  conversation_.Undo();  // nothing left to take back
  EXPECT_EQ(conversation_.display().GetCount(), 0);
}

TEST_F(ConversationTest, LastTurnTellsThePathAndEveryDrawOfTheTurnTaken) {
  Say("как дела? ну", {0, 1});
  const TurnTrace& lookup = conversation_.last_turn();
  EXPECT_EQ(lookup.stage, TurnStage::kLookup);
  EXPECT_EQ(lookup.gate_draw, 0);
  EXPECT_EQ(lookup.key_line, 1);
  EXPECT_EQ(lookup.answer_count, 2);
  EXPECT_EQ(lookup.answer_drawn, 2);
  EXPECT_EQ(U(lookup.reply), "Хорошо!");
  EXPECT_EQ(U(lookup.phrase), "Как дела? ну.");

  // Gate draw 5, with no key, not long and no question, falls to the statement list. Because a
  // previous reply exists, the turn also learns: a key is added and the learning trace names the
  // statement list.
  Say("вася", {5, 1});
  const TurnTrace fallback = conversation_.last_turn();
  EXPECT_EQ(fallback.stage, TurnStage::kFallback);
  EXPECT_EQ(fallback.reply_draw.file, kStatementAnswersFile);
  EXPECT_EQ(fallback.reply_draw.lines, 2);
  EXPECT_EQ(fallback.reply_draw.index, 1);
  EXPECT_EQ(U(fallback.prev_reply), "Хорошо!");
  EXPECT_EQ(fallback.learning.answer_list, kStatementAnswersFile);
  EXPECT_TRUE(fallback.learning.key_added);
  EXPECT_EQ(fallback.learning.attached_line, -1);  // "ХОРОШО!" is no key

  Say("вася", {1});
  EXPECT_EQ(conversation_.last_turn().stage, TurnStage::kRepetition);
  EXPECT_EQ(conversation_.last_turn().reply_draw.file, kRepetitionRepliesFile);
  // A repetition takes its reply without the gate, so the trace keeps -1 for the gate draw it
  // never made.
  EXPECT_EQ(conversation_.last_turn().gate_draw, -1);

  Say("ты дурак", {0});
  EXPECT_EQ(conversation_.last_turn().stage, TurnStage::kAbuse);
  EXPECT_EQ(U(AbuseList().Get(conversation_.last_turn().abuse_entry)), "ДУРА");

  // A failed turn was not taken: the trace still tells the last one that was.
  std::filesystem::remove(PathOf("BigString.Dat"));
  // Gate draw 0 on a 120-letter phrase reaches the length check, and opening that check's list
  // fails.
  ExpectFileError([&] { Say(Repeat("а", 120), {0}); }, "Cannot open file Base\\BigString.Dat");
  EXPECT_EQ(conversation_.last_turn().stage, TurnStage::kAbuse);
}

TEST_F(ConversationTest, MissingRepetitionListFailsTheTurnAndChangesNothingShown) {
  Say("привет", {0, 0});
  std::filesystem::remove(PathOf("Povtor.Dat"));
  state().IdleCount = 7;

  // Repeating the phrase leads to the removed repetition list. The failure leaves the display, the
  // transcript, PrevReply and IdleCount as the first turn left them, but PrevReplyUpper has
  // already been upper-cased.
  ExpectFileError([&] { conversation_.Turn(W("привет")); }, "Cannot open file Base\\Povtor.Dat");
  EXPECT_THAT(DisplayTexts(), ElementsAre("Привет.", "Ответ 0"));
  EXPECT_THAT(Transcript(), ElementsAre("USER:     Привет.", "CPU:     Ответ 0"));
  EXPECT_EQ(U(state().PrevReply), "Ответ 0");
  EXPECT_EQ(U(state().PrevReplyUpper), "ОТВЕТ 0");  // upper-cased at the turn's start
  EXPECT_EQ(state().IdleCount, 7);
}

TEST_F(ConversationTest, ReadOnlyPhraseBaseFailsAfterTheAnswerListWasSaved) {
  SetPrevReply("Понятно.");
  MakeReadOnly("Words.Dat");
  const std::string phrase_base = ReadBytes("Words.Dat");
  state().IdleCount = 3;

  random_.Push(0);
  random_.Push(0);
  // With a previous reply set, "вася" learns. W2.Dat already holds "Вася." when the write to the
  // read-only phrase base fails; that file keeps its old bytes and nothing is shown.
  ExpectFileError([&] { conversation_.Turn(W("вася")); }, "Cannot create file Base\\Words.Dat");
  EXPECT_THAT(Lines("W2.Dat"), ElementsAre("Ответ 0", "Ответ 1", "Вася."));
  EXPECT_EQ(ReadBytes("Words.Dat"), phrase_base);
  EXPECT_EQ(conversation_.display().GetCount(), 0);
  EXPECT_EQ(conversation_.transcript().GetCount(), 0);
  EXPECT_EQ(U(state().PrevReply), "Понятно.");
  EXPECT_EQ(state().IdleCount, 3);
}

TEST_F(ConversationTest, LearnedPhraseCountIsTheLineCountWithoutTheHeader) {
  EXPECT_EQ(Conversation::LearnedPhraseCount("Base\\Words.Dat"), 2);
  // A lower-case file name finds the same file. The header line is not counted, so an empty file
  // gives -1, one less than its zero lines. The error names the file as the caller spelled it.
  EXPECT_EQ(Conversation::LearnedPhraseCount("Base\\words.dat"), 2);
  WriteLines("Words.Dat", {"Фразы"});
  EXPECT_EQ(Conversation::LearnedPhraseCount("Base\\Words.Dat"), 0);
  WriteBytes("Words.Dat", "");
  EXPECT_EQ(Conversation::LearnedPhraseCount("Base\\Words.Dat"), -1);
  std::filesystem::remove(PathOf("Words.Dat"));
  ExpectFileError([] { Conversation::LearnedPhraseCount("Base\\Words.dat"); },
                  "Cannot open file Base\\Words.dat");
}

}  // namespace
}  // namespace besedka::engine
