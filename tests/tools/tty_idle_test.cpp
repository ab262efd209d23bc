// The terminal chat's idle seconds: the timer's pace with time given by the
// test, the loop that drives it, and how a failing remark is reported.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/random.h"
#include "tests/engine/conversation_fixture.h"
#include "tests/support/pipe.h"
#include "tools/tty_chat_loop.h"
#include "tools/tty_idle_timer.h"
#include "tools/tty_input.h"
#include "tools/tty_session.h"

namespace besedka::tools {
namespace {

using std::chrono::milliseconds;
using TimePoint = IdleTimer::TimePoint;

TEST(IdleTimerTest, TicksEverySecondAndALateTickCountsOnce) {
  const struct {
    int at_ms;
    int wait_ms;  // before Take at the same moment
    bool tick;
  } steps[] = {
      {0, 1000, false},
      {999, 1, false},
      {1000, 0, true},
      {1500, 500, false},
      {2003, 0, true},  // a little late: the next one stays on the second
      {2999, 1, false},
      {3000, 0, true},
      {9500, 0, true},  // six seconds late (a long turn):
                        // one tick, the next a second on
      {9600, 900, false},
      {10499, 1, false},
      {10500, 0, true},
  };
  const TimePoint start{};
  IdleTimer timer(start);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.at_ms);
    const TimePoint now = start + milliseconds(step.at_ms);
    EXPECT_EQ(timer.WaitMs(now), step.wait_ms);
    EXPECT_EQ(timer.Take(now), step.tick);
  }
}

class ChatIdleTest : public engine::testing::ConversationTest {
 protected:
  engine::FixedClock clock_{{2026, 12, 14, 21, 5, 7}, {}};
  std::ostringstream out_;
  std::ostringstream errors_;
  DisplayPrinter printer_{out_, PrintStyle{}};
  ChatSession session_{conversation_, clock_, printer_, errors_};
};

TEST_F(ChatIdleTest, ATurnThatTookLongMovesTheIdleCountByOneTick) {
  int ends[2];
  ASSERT_TRUE(besedka::testing::OpenPipe(ends));
  const std::string input = "привет\n";
  ASSERT_EQ(write(ends[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  close(ends[1]);
  // Three seconds pass between any two readings of the clock, so every tick
  // the loop takes is late. Draws: a threshold of 60, the turn's gate and
  // reply, the next threshold.
  for (int draw : {59, 0, 0, 59}) random_.Push(draw);
  TimePoint now{};
  LineReader reader(ends[0], kLongestInputBytes);
  RunChat(reader, session_, true, [&now] { return now += std::chrono::seconds(3); });
  close(ends[0]);

  EXPECT_EQ(DisplayTexts().size(), 2u);
  // One tick after the turn's reset, however many seconds it missed.
  EXPECT_EQ(state().IdleCount, 1);
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(ChatIdleTest, AFailingRemarkIsReportedOnceUntilARemarkSucceeds) {
  std::filesystem::remove(PathOf("Pause.Dat"));
  const std::string failure =
      "Cannot open file Base\\Pause.Dat. (Base\\Pause.Dat: No such file or directory)\n";
  const auto tick = [this](int threshold_draw) {
    random_.Push(threshold_draw);
    session_.IdleSecond();
  };

  state().IdleCount = 59;
  tick(59);  // threshold 60 reached: the load fails
  EXPECT_EQ(errors_.str(), failure);
  tick(89);  // threshold 90: nothing is tried
  tick(59);  // tried again, failing the same way
  EXPECT_EQ(errors_.str(), failure);

  WriteLines("Pause.Dat", {"Пауза"});
  tick(59);  // the remark is line 0, as the script is used up
  EXPECT_EQ(DisplayTexts(), std::vector<std::string>{"Пауза"});

  std::filesystem::remove(PathOf("Pause.Dat"));
  state().IdleCount = 59;
  tick(59);
  EXPECT_EQ(errors_.str(), failure + failure);
}

}  // namespace
}  // namespace besedka::tools
