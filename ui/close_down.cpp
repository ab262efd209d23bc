// "Выход" and the farewell close-down: the window drifts up and left and
// shrinks for 80 ticks, then exits through "Выход".
#include <QAction>
#include <QTimer>
#include <algorithm>

#include "ui/form1.h"

namespace besedka::ui {

namespace {

constexpr int kCloseDownTicks = 80;
constexpr int kStepUp = 2;
constexpr int kStepLeft = 3;
constexpr int kStepNarrower = 10;
constexpr int kStepLower = 8;
// Smaller than this the window system will not make a window.
constexpr int kSmallestSide = 1;

}  // namespace

void TForm1::StartCloseDown() {
  // A second farewell neither restarts nor lengthens a running close-down.
  if (Timer4->isActive()) return;
  placing_ = false;
  // The outer frame's corner: move() places the frame there.
  close_down_start_pos_ = frameGeometry().topLeft();
  close_down_start_size_ = size();
  Timer4->start();
}

void TForm1::ExitCommand() {
  conversation_.WriteExitLog(clock_);
  close();
}

void TForm1::N4Click() {
  try {
    ExitCommand();
  } catch (const std::exception& error) {
    reports_.CommandFailed(error);
  }
}

void TForm1::Timer4Timer() {
  ++Tag;
  if (Tag >= kCloseDownTicks && N4->isEnabled()) {
    try {
      ExitCommand();
    } catch (const std::exception& error) {
      StopCloseDownAfterFailedExit(error);
      return;
    }
  }
  if (Tag >= kCloseDownTicks) Timer4->stop();
  // Every step is counted from where the close-down started, never read back
  // from the window: under X11 the window manager reports a move late, and a
  // late report would undo the moves made since. Tag counts the ticks since
  // the start (a failed exit sets it back to 0 with the window).
  const QPoint place = close_down_start_pos_ - QPoint(kStepLeft, kStepUp) * Tag;
  const QSize size = close_down_start_size_ - QSize(kStepNarrower, kStepLower) * Tag;
  move(place);
  setFixedSize(std::max(kSmallestSide, size.width()), std::max(kSmallestSide, size.height()));
}

void TForm1::StopCloseDownAfterFailedExit(const std::exception& error) {
  // Retrying on every tick would raise the same failure a hundred times a
  // second. Stop instead and give the user the window back as it was; a new
  // farewell starts a whole new close-down, and "Выход" can be chosen again.
  Timer4->stop();
  Tag = 0;
  setFixedSize(close_down_start_size_);
  move(close_down_start_pos_);
  reports_.EventFailed(error);
}

}  // namespace besedka::ui
