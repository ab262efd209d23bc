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
  close_down_start_pos_ = pos();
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
    reports_.CommandFailed(error.what());
  }
}

void TForm1::Timer4Timer() {
  ++Tag;
  if (Tag >= kCloseDownTicks && N4->isEnabled()) {
    try {
      ExitCommand();
    } catch (const std::exception& error) {
      StopCloseDownAfterFailedExit(error.what());
      return;
    }
  }
  if (Tag >= kCloseDownTicks) Timer4->stop();
  // Four separate steps on the outer frame, each from where the last left it.
  move(pos().x(), pos().y() - kStepUp);
  move(pos().x() - kStepLeft, pos().y());
  setFixedSize(std::max(kSmallestSide, width() - kStepNarrower), height());
  setFixedSize(width(), std::max(kSmallestSide, height() - kStepLower));
}

void TForm1::StopCloseDownAfterFailedExit(const std::string& message) {
  // Retrying on every tick would raise the same failure a hundred times a
  // second. Stop instead and give the user the window back as it was; a new
  // farewell starts a whole new close-down, and "Выход" can be chosen again.
  Timer4->stop();
  Tag = 0;
  setFixedSize(close_down_start_size_);
  move(close_down_start_pos_);
  reports_.EventFailed(message);
}

}  // namespace besedka::ui
