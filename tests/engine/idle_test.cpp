// Idle remarks: one tick of the idle timer at a time.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/conversation.h"
#include "tests/engine/conversation_fixture.h"

namespace besedka::engine {
namespace {

using testing::ConversationTest;
using ::testing::ElementsAre;
using testing::ExpectFileError;
using testing::U;

// Each case sets IdleCount and queues the Below(90) draws. When a remark is expected, it also
// queues one draw for picking the pause line. IdleTick adds 1 to the count and compares it with
// the accepted draw + 1. For example, count 59 and draw 59 give count 60 against threshold 60, so
// a remark is shown and the count resets to 0. With count 75 and draw 76, the count 76 stays below
// threshold 77, so no remark is shown.
TEST_F(ConversationTest, RemarkComesWhenTheCountReachesTheThresholdDrawnOnThatTick) {
  const struct {
    int count_before;
    std::vector<int> threshold_draws;  // Below(90); the threshold is the draw + 1
    bool remark;
    int count_after;
  } cases[] = {
      {0, {59}, false, 1},          {58, {59}, false, 59},
      {59, {59}, true, 0},           // threshold 60
      {59, {58, 0, 60}, false, 60},  // 59 and 1 are drawn again; 61 is kept
      {59, {57, 59}, true, 0},      {88, {89}, false, 89},
      {89, {89}, true, 0},  // threshold 90: the latest remark
      {75, {75}, true, 0},          {75, {76}, false, 76},
      {500, {89}, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("count " + std::to_string(c.count_before) + " first draw " +
                 std::to_string(c.threshold_draws[0]));
    ScriptedRandom random;
    for (int draw : c.threshold_draws) random.Push(draw);
    if (c.remark) random.Push(1);
    Conversation conversation(random);
    conversation.state().IdleCount = c.count_before;

    EXPECT_EQ(conversation.IdleTick(), c.remark);
    EXPECT_EQ(conversation.state().IdleCount, c.count_after);
    EXPECT_EQ(conversation.display().GetCount(), c.remark ? 1 : 0);
    // Every threshold draw is preceded by one Reseed, and the pause-line pick has none. used_up
    // shows that the pick took exactly the one value queued for it.
    EXPECT_EQ(random.reseeds(), static_cast<int>(c.threshold_draws.size()));  // none for the pick
    EXPECT_TRUE(random.used_up());
  }
}

// The remark is shown in CpuColorCode and becomes CurrentReply. PrevReply, PrevReplyUpper and the
// two-line transcript keep what the spoken turn left. The display grows from two lines to three.
TEST_F(ConversationTest, RemarkIsAProgramLineOnlyAndLeavesTheDialogueAlone) {
  Say("как дела?", {1, 0});
  state().UserColorCode = 4;
  state().CpuColorCode = 5;
  state().IdleCount = 59;
  random_.Push(59);
  random_.Push(0);  // line 0 of the pause list can be chosen
  ASSERT_TRUE(conversation_.IdleTick());

  const auto& lines = conversation_.display().lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(U(lines[2].text), "Пауза 0");
  EXPECT_EQ(lines[2].color, 5);
  EXPECT_EQ(U(state().CurrentReply), "Пауза 0");
  EXPECT_EQ(U(state().PrevReply), "Нормально.");
  EXPECT_EQ(U(state().PrevReplyUpper), "Нормально.");
  EXPECT_EQ(conversation_.transcript().GetCount(), 2);
  EXPECT_EQ(state().IdleCount, 0);
}

// Only the threshold draw is queued here. The pick then gets 0 from the exhausted script, and the
// empty list still yields one empty line.
TEST_F(ConversationTest, EmptyPauseListGivesAnEmptyRemark) {
  WriteBytes("Pause.Dat", "");
  state().IdleCount = 89;
  random_.Push(89);
  ASSERT_TRUE(conversation_.IdleTick());
  EXPECT_THAT(conversation_.display().lines(), ::testing::SizeIs(1));
  EXPECT_EQ(conversation_.display().Get(0), "");
}

// The file error is raised after the count has gone up to 60 and before any reset. With the file
// back, the next tick makes the count 61 against threshold 60, so a remark comes at once.
TEST_F(ConversationTest, MissingPauseListKeepsTheCountSoALaterTickTriesAgain) {
  std::filesystem::remove(PathOf("Pause.Dat"));
  state().IdleCount = 59;
  random_.Push(59);
  ExpectFileError([&] { conversation_.IdleTick(); }, "Cannot open file Base\\Pause.Dat");
  EXPECT_EQ(state().IdleCount, 60);
  EXPECT_EQ(conversation_.display().GetCount(), 0);

  WriteLines("Pause.Dat", {"Снова тут"});
  random_.Push(59);
  ASSERT_TRUE(conversation_.IdleTick());
  EXPECT_EQ(U(state().CurrentReply), "Снова тут");
}

// NewDialogue and Undo leave IdleCount at 40. Only Say, a full turn, sets it back to 0.
TEST_F(ConversationTest, OnlyATurnResetsTheIdleCount) {
  state().IdleCount = 40;
  conversation_.NewDialogue();
  conversation_.Undo();
  EXPECT_EQ(state().IdleCount, 40);
  Say("как дела?", {1, 0});
  EXPECT_EQ(state().IdleCount, 0);
}

}  // namespace
}  // namespace besedka::engine
