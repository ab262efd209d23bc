// "Выход" and the farewell close-down: the exit log, the 80 ticks, the
// window's drift, and the way back when the exit fails.
#include <sys/stat.h>

#include <QAction>
#include <QLineEdit>
#include <QTimer>

#include "storage/line_list.h"
#include "tests/ui/form_fixture.h"

namespace besedka::ui::testing {
namespace {

// Fixture for the farewell close-down. Shown() builds a loaded, active window at a known place and
// records its starting position and size, so each test measures the drift from start_pos_ and
// start_size_.
class CloseDownTest : public FormTest {
 protected:
  TForm1& Shown() {
    TForm1& form = MakeLoadedForm();
    ShowActive(form);
    form.move(300, 200);
    start_pos_ = form.pos();
    start_size_ = form.size();
    return form;
  }
  static int LogBlocks() {
    storage::LineList log;
    log.LoadFromFile("Base\\Log.Brimox");
    int blocks = 0;
    // Counts lines of exactly 53 '=' characters. A finished exit is expected to add one such
    // block, so 0 means nothing was written and 1 means one exit completed.
    for (const std::string& line : log.lines()) blocks += line == std::string(53, '=');
    return blocks;
  }
  static std::vector<std::string> LogLines() {
    storage::LineList log;
    log.LoadFromFile("Base\\Log.Brimox");
    return log.lines();
  }
  QPoint start_pos_;
  QSize start_size_;
};

TEST_F(CloseDownTest, farewell_drifts79TicksThenExitsOnThe80thWithOneBlock) {
  TForm1& form = Shown();
  Say(form, "пока");
  // Saying the farewell starts Timer4, but the reply is still shown first, so the display already
  // holds the user's line and the reply.
  ASSERT_TRUE(form.Timer4->isActive());
  EXPECT_EQ(form.conversation().display().GetCount(), 2) << "the reply comes first";

  // Each tick raises Tag by one, moves the window 3 left and 2 up and shrinks it by 10 by 8. After
  // n ticks the offset is (-3n, -2n), so 5 ticks give (-15, -10).
  form.Timer4Timer();
  EXPECT_EQ(form.Tag, 1);
  EXPECT_EQ(form.pos(), start_pos_ + QPoint(-3, -2));
  EXPECT_EQ(form.size(), start_size_ - QSize(10, 8));
  for (int tick = 2; tick <= 5; ++tick) form.Timer4Timer();
  EXPECT_EQ(form.pos(), start_pos_ + QPoint(-15, -10));
  EXPECT_EQ(form.size(), start_size_ - QSize(50, 40));

  for (int tick = 6; tick <= 79; ++tick) form.Timer4Timer();
  EXPECT_EQ(form.Tag, 79);
  EXPECT_EQ(LogBlocks(), 0) << "ticks 1 to 79 write nothing";
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.pos(), start_pos_ + QPoint(-237, -158)) << "left and top may go negative";
  // At 10 by 8 per tick, 79 ticks would take 790 by 632 off the size, far below zero, so the
  // window stops at 1 by 1.
  EXPECT_EQ(form.size(), QSize(1, 1)) << "no smaller than the window system allows";

  form.Timer4Timer();
  EXPECT_EQ(LogBlocks(), 1);
  EXPECT_FALSE(form.isVisible()) << "closed";
  EXPECT_FALSE(form.Timer4->isActive());
  EXPECT_EQ(form.pos(), start_pos_ + QPoint(-240, -160)) << "the 80th tick still moves";
  EXPECT_TRUE(reporter_.shown.isEmpty());

  const std::vector<std::string> log = LogLines();
  ASSERT_GE(log.size(), 3u);
  // The log is written in cp1251, hence W(). The user's turn is logged capitalised with a full
  // stop, and the line after it starts with the CPU prefix.
  EXPECT_EQ(log[log.size() - 3], W("USER:     Пока."));
  EXPECT_EQ(log[log.size() - 2].rfind("CPU:     ", 0), 0u);
}

// Each loop first puts the window back where it stood a tick ago, then ticks. The position must
// still equal start minus (3, 2) per tick, so a stale position the window reports cannot undo the
// drift.
TEST_F(CloseDownTest, lateReportsOfThePlace_neverUndoTheDrift) {
  // A busy window manager reports a move after the next one has been made:
  // the window then reads as being where it was a tick ago.
  TForm1& form = Shown();
  Say(form, "пока");
  QPoint reported = form.pos();
  QSize reported_size = form.size();
  for (int tick = 1; tick <= 79; ++tick) {
    const QPoint now = form.pos();
    const QSize now_size = form.size();
    form.move(reported);
    form.setFixedSize(reported_size);
    reported = now;
    reported_size = now_size;
    form.Timer4Timer();
    ASSERT_EQ(form.pos(), start_pos_ - QPoint(3, 2) * tick) << "tick " << tick;
  }
  EXPECT_EQ(form.size(), QSize(1, 1));
}

TEST_F(CloseDownTest, secondFarewellAndTurnsDuringIt_neitherRestartNorLengthenIt) {
  TForm1& form = Shown();
  Say(form, "пока");
  for (int tick = 1; tick <= 30; ++tick) form.Timer4Timer();
  // Both turns arrive while Tag is 30, and Tag stays 30, so neither restarts nor extends the
  // count. The 50 remaining ticks then end at 80 with one block.
  Say(form, "ПОКА!");
  Say(form, "ещё слово");
  EXPECT_EQ(form.Tag, 30);
  for (int tick = 31; tick <= 80; ++tick) form.Timer4Timer();
  EXPECT_EQ(LogBlocks(), 1);
  const std::vector<std::string> log = LogLines();
  EXPECT_EQ(log[log.size() - 3], W("USER:     Ещё слово.")) << "the later turn is logged";
}

TEST_F(CloseDownTest, exitChosenFromTheMenu_writesOneBlockAndCloses) {
  TForm1& form = Shown();
  Say(form, "пока");
  // N4 is the "Выход" item. Choosing it in the middle of the farewell writes the block and closes
  // at once, without waiting for the remaining ticks.
  form.N4->trigger();
  EXPECT_EQ(LogBlocks(), 1);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(CloseDownTest, closeBox_closesWithoutALog) {
  TForm1& form = Shown();
  Say(form, "привет");
  // Closing through the window's close box leaves Log.Brimox as the empty file the fixture wrote.
  EXPECT_TRUE(form.close());
  EXPECT_EQ(ReadBytes("Log.Brimox"), "");
}

TEST_F(CloseDownTest, failedExitAtTheEnd_stopsRestoresTheWindowAndReportsOnce) {
  struct Case {
    const char* what;
    std::function<void()> break_log;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"missing log", [] { std::filesystem::remove(PathOf("Log.Brimox")); },
       "Cannot open file Base\\Log.Brimox."},
      {"read-only log", [] { chmod(PathOf("Log.Brimox").c_str(), 0444); },
       "Cannot create file Base\\Log.Brimox."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case rewrites the base and clears the recorded messages, because the previous case ends
    // with a one-block log and an earlier report.
    WriteSmallBase();
    reporter_.shown.clear();
    TForm1& form = Shown();
    c.break_log();
    Say(form, "пока");
    for (int tick = 1; tick <= 80; ++tick) form.Timer4Timer();
    // The failure after 80 ticks is reported exactly once. The timer stops, and Tag, position and
    // size all return to their starting values.
    EXPECT_EQ(reporter_.shown, QStringList{Q(c.message)});
    EXPECT_FALSE(form.Timer4->isActive());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.pos(), start_pos_);
    EXPECT_EQ(form.size(), start_size_);
    EXPECT_EQ(form.Tag, 0);

    // Fixed, a new farewell runs a whole new close-down.
    chmod(PathOf("Log.Brimox").c_str(), 0644);
    // Write permission is restored first. The log is then emptied, or recreated in the missing
    // case, so LogBlocks counts only the new close-down.
    WriteLines("Log.Brimox", {});
    Say(form, "пока");
    // If the count had not restarted from 0, the window would close before 79 ticks; staying
    // visible here shows it began again.
    for (int tick = 1; tick <= 79; ++tick) form.Timer4Timer();
    EXPECT_TRUE(form.isVisible());
    form.Timer4Timer();
    EXPECT_EQ(LogBlocks(), 1);
    EXPECT_FALSE(form.isVisible());
  }
}

TEST_F(CloseDownTest, failedExitFromTheMenu_isReportedAndTheWindowStays) {
  TForm1& form = Shown();
  std::filesystem::remove(PathOf("Log.Brimox"));
  // With no log, the menu exit reports cannot-open and the window stays. Once the log exists
  // again, the same item writes one block and closes.
  form.N4->trigger();
  EXPECT_EQ(reporter_.shown, QStringList{Q("Cannot open file Base\\Log.Brimox.")});
  EXPECT_TRUE(form.isVisible());
  WriteLines("Log.Brimox", {});
  form.N4->trigger();
  EXPECT_EQ(LogBlocks(), 1);
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace besedka::ui::testing
