// The turn, the editing commands, the upkeep and the idle tick.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolButton>
#include <utility>

#include "storage/cp1251.h"
#include "ui/display_view.h"
#include "ui/form1.h"

namespace besedka::ui {

void TForm1::SpeedButton1Click() {
  // The input line admits only what Windows-1251 holds; text set around it
  // that does not convert is not sent.
  const auto input = storage::Utf16ToCp1251(Edit1->text().toStdU16String());
  if (!input) return;
  try {
    const auto outcome = conversation_.Turn(*input);
    if (outcome.done) Edit1->clear();
    if (outcome.farewell) StartCloseDown();
  } catch (const std::exception& error) {
    reports_.CommandFailed(error);
  }
}

void TForm1::SpeedButton2Click() { conversation_.Undo(); }

// A press from code runs the button's handler even while the button is
// disabled; the shortcut only gets here while its menu item is enabled.
void TForm1::N3Click() { SpeedButton1Click(); }
void TForm1::N15Click() { SpeedButton2Click(); }

void TForm1::N2Click() {
  conversation_.NewDialogue();
  Edit1->clear();
}

namespace {

// The upkeep runs a hundred times a second: touch a state only when it
// changes, so nothing is repainted or rebuilt for nothing.
void SetEnabled(QWidget* widget, bool enabled) {
  if (widget->isEnabled() != enabled) widget->setEnabled(enabled);
}
void SetEnabled(QAction* item, bool enabled) {
  if (item->isEnabled() != enabled) item->setEnabled(enabled);
}

}  // namespace

void TForm1::Timer1Timer() {
  const bool has_text = !Edit1->text().isEmpty();
  SetEnabled(SpeedButton1, has_text);
  SetEnabled(N3, has_text);
  const bool has_lines = conversation_.display().GetCount() > 0;
  SetEnabled(SpeedButton2, has_lines);
  SetEnabled(N15, has_lines);
  KeepFocusInInput();
}

void TForm1::KeepFocusInInput() {
  // Only while the user works in this window: not behind a message box, not
  // while a menu is open, and not while another program is in front.
  if (!isActiveWindow()) return;
  if (QApplication::activePopupWidget() != nullptr ||
      QApplication::activeModalWidget() != nullptr) {
    return;
  }
  // The menu bar keeps the keyboard while the user works it with the keys
  // (after Alt), but not once a menu has closed: after Escape it would hold
  // the keyboard without showing it, and whatever is typed next is lost.
  const bool menu_closed = std::exchange(menu_closed_, false);
  QWidget* focus = QApplication::focusWidget();
  if (focus == Edit1 || (focus == menuBar() && !menu_closed)) return;
  Edit1->setFocus(Qt::OtherFocusReason);
}

void TForm1::Timer2Timer() {
  try {
    if (conversation_.IdleTick()) reports_.TickSucceeded(TickSource::kIdle);
  } catch (const std::exception& error) {
    reports_.TickFailed(TickSource::kIdle, error);
  }
}

}  // namespace besedka::ui
