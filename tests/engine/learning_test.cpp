// The learning, seen through whole turns that end in the fallback reply.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/conversation.h"
#include "tests/engine/conversation_fixture.h"

namespace besedka::engine {
namespace {

using testing::ConversationTest;
using ::testing::ElementsAre;
using testing::U;

using Lines_ = std::vector<std::string>;

TEST_F(ConversationTest, LearningRunsTheStepsThatThePreviousReplyAndTheReplyListAllow) {
  const Lines_ base = {"Фразы", "ПОНЯТНО.^Ага.;", "ДРУГОЕ^х;"};
  const struct {
    const char* name;
    Lines_ statements;  // W2.Dat, the list the reply to «вася» comes from
    const char* prev_reply;
    Lines_ statements_after;
    Lines_ base_after;
  } cases[] = {
      {"new phrase, no previous reply: nothing", {"Ответ", "Слово"}, "", {"Ответ", "Слово"}, base},
      {"new phrase after a reply: all steps",
       {"Ответ", "Слово"},
       "Понятно.",
       {"Ответ", "Слово", "Вася."},
       {"Фразы", "ДРУГОЕ^х;", "ВАСЯ.^", "ПОНЯТНО.^Ага.;Вася.;"}},
      {"known phrase, no previous reply: only the key",
       {"Ответ", "Вася."},
       "",
       {"Ответ", "Вася."},
       {"Фразы", "ПОНЯТНО.^Ага.;", "ДРУГОЕ^х;", "ВАСЯ.^"}},
      {"known phrase after a reply: key and answer",
       {"Ответ", "Вася."},
       "Понятно.",
       {"Ответ", "Вася."},
       {"Фразы", "ДРУГОЕ^х;", "ВАСЯ.^", "ПОНЯТНО.^Ага.;Вася.;"}},
      {"line 0 of the reply list is not compared",
       {"Вася.", "Слово"},
       "Понятно.",
       {"Вася.", "Слово", "Вася."},
       {"Фразы", "ДРУГОЕ^х;", "ВАСЯ.^", "ПОНЯТНО.^Ага.;Вася.;"}},
      {"previous reply is no key: no answer",
       {"Ответ", "Слово"},
       "Ладно.",
       {"Ответ", "Слово", "Вася."},
       {"Фразы", "ПОНЯТНО.^Ага.;", "ДРУГОЕ^х;", "ВАСЯ.^"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteLines("Words.Dat", base);
    WriteLines("W2.Dat", c.statements);
    SetPrevReply(c.prev_reply);
    Say("вася", {0, 0});
    EXPECT_EQ(U(state().CurrentReply), c.statements[0]);
    EXPECT_EQ(Lines("W2.Dat"), c.statements_after);
    EXPECT_EQ(Lines("Words.Dat"), c.base_after);
    EXPECT_THAT(Lines("W1.Dat"), ElementsAre("Вопрос 0", "Вопрос 1"));
    conversation_.NewDialogue();  // no repetition in the next case
  }
}

// The previous reply was a question, so the new phrase goes to W1.Dat instead of W2.Dat. Only the
// first line keyed "КАК ТЕБЯ ЗОВУТ?" gets the answer and moves to the end. The later line with the
// same key stays where it was.
TEST_F(ConversationTest, AnswerToAQuestionGoesToTheQuestionListAndToTheFirstMatchingKey) {
  WriteLines("Words.Dat",
             {"Фразы", "КАК ТЕБЯ ЗОВУТ?^Петя.;", "ДРУГОЕ^х;", "КАК ТЕБЯ ЗОВУТ?^второй;"});
  state().PrevReply = testing::W("Как тебя зовут?");
  state().PrevReplyUpper = state().PrevReply;  // the turn upper-cases it
  Say("вася", {0, 1});

  EXPECT_EQ(U(state().CurrentReply), "Ответ 1");
  EXPECT_THAT(Lines("W1.Dat"), ElementsAre("Вопрос 0", "Вопрос 1", "Вася."));
  EXPECT_THAT(Lines("W2.Dat"), ElementsAre("Ответ 0", "Ответ 1"));
  EXPECT_THAT(Lines("Words.Dat"), ElementsAre("Фразы", "ДРУГОЕ^х;", "КАК ТЕБЯ ЗОВУТ?^второй;",
                                              "ВАСЯ.^", "КАК ТЕБЯ ЗОВУТ?^Петя.;Вася.;"));
}

TEST_F(ConversationTest, QuestionAfterAStatementIsLearnedIntoTheStatementList) {
  WriteLines("W2.Dat", {"Ответ 0", "Что?"});
  SetPrevReply("Понятно.");
  Say("что?", {0, 0});  // answered from W1, which does not hold "Что?"

  EXPECT_EQ(U(state().CurrentReply), "Вопрос 0");
  EXPECT_THAT(Lines("W1.Dat"), ElementsAre("Вопрос 0", "Вопрос 1"));
  EXPECT_THAT(Lines("W2.Dat"), ElementsAre("Ответ 0", "Что?", "Что?"));
}

TEST_F(ConversationTest, KeyIsAddedAgainUnlessTheInputItselfIsTheKey) {
  const struct {
    const char* typed;
    int keys_after_two_turns;
  } cases[] = {
      {"привет", 2},  // the key "ПРИВЕТ." never equals the input "ПРИВЕТ"
      {"привет.", 1},
  };
  // The new key is the punctuated, upper-cased phrase. It is skipped only when the upper-cased
  // input already equals an existing key. So "привет" adds "ПРИВЕТ.^" on both of its turns, while
  // "привет." adds it once.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    WriteLines("Words.Dat", {"Фразы"});
    WriteLines("W2.Dat", {"Ответ 0", "Ответ 1"});
    SetPrevReply("Понятно.");
    Say(c.typed, {0, 0});
    // This turn only keeps the third turn from being a repetition of the first.
    Say("что-то", {0, 0});
    Say(c.typed, {0, 0});
    int keys = 0;
    for (const std::string& line : Lines("Words.Dat")) keys += line == "ПРИВЕТ.^";
    EXPECT_EQ(keys, c.keys_after_two_turns);
    conversation_.NewDialogue();
  }
}

// The input "ВАСЯ" is already a key, so neither "ВАСЯ.^" nor an answer on the "ПОНЯТНО." line is
// written. The phrase still goes to W2.Dat.
TEST_F(ConversationTest, InputThatIsAlreadyAKeyAttachesNoAnswer) {
  const Lines_ base = {"Фразы", "ВАСЯ^", "ПОНЯТНО.^Ага.;"};
  WriteLines("Words.Dat", base);
  SetPrevReply("Понятно.");
  Say("вася", {0, 0});
  EXPECT_EQ(Lines("Words.Dat"), base);
  EXPECT_THAT(Lines("W2.Dat"), ElementsAre("Ответ 0", "Ответ 1", "Вася."));
}

TEST_F(ConversationTest, FirstKeyOfAnEmptyPhraseBaseBecomesLineZero) {
  WriteBytes("Words.Dat", "");
  SetPrevReply("Понятно.");
  Say("вася", {0, 0});
  EXPECT_THAT(Lines("Words.Dat"), ElementsAre("ВАСЯ.^"));
  Say("вася", {0});  // a repetition learns nothing
  Say("ну", {0, 0});
  Say("вася", {0, 0});  // line 0 is never a key: added again
  EXPECT_THAT(Lines("Words.Dat"), ElementsAre("ВАСЯ.^", "НУ.^", "ВАСЯ.^"));
}

// An empty line, a line without "^" and a line that is only "^" have no key. They keep their
// places. The new key is appended, and then the answered line moves after it.
TEST_F(ConversationTest, LinesWithoutAKeyAreSkippedByTheLearning) {
  WriteLines("Words.Dat", {"Фразы", "", "ПОНЯТНО.", "^", "ПОНЯТНО.^Ага.;"});
  SetPrevReply("Понятно.");
  Say("вася", {0, 0});
  EXPECT_THAT(Lines("Words.Dat"),
              ElementsAre("Фразы", "", "ПОНЯТНО.", "^", "ВАСЯ.^", "ПОНЯТНО.^Ага.;Вася.;"));
}

}  // namespace
}  // namespace besedka::engine
