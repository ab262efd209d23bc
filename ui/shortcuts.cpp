#include "ui/shortcuts.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

#include "ui/form1.h"

namespace besedka::ui {

namespace {

// The key under Z types "я" in Cyrillic layouts; Ctrl+Z must still undo there.
constexpr int kCyrillicYa = 0x042F;

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

QAction* MatchingItem(const QKeyEvent& key, const QWidget& target, TForm1& form) {
  // The keypad's own modifier does not count: its Enter sends as well.
  const Qt::KeyboardModifiers modifiers =
      key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (key.key() == Qt::Key_Insert && modifiers == Qt::NoModifier) return form.N3;
  // Enter sends as Insert does, except where the menu bar is worked with the
  // keyboard: there it opens the highlighted menu.
  if (IsEnter(key.key()) && modifiers == Qt::NoModifier &&
      !qobject_cast<const QMenuBar*>(&target)) {
    return form.N3;
  }
  if ((key.key() == Qt::Key_Z || key.key() == kCyrillicYa) && modifiers == Qt::ControlModifier) {
    return form.N15;
  }
  return nullptr;
}

bool ItemAndParentsEnabled(QAction* item) {
  // Both shortcut items sit in a top-level menu (N1, N5), which nothing
  // disables; their own state is what counts.
  return item->isEnabled();
}

}  // namespace

ShortcutFilter::ShortcutFilter(TForm1* form) : QObject(form), form_(form) {}

bool ShortcutFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != form_) return false;
  auto& key = static_cast<QKeyEvent&>(*event);
  QAction* item = MatchingItem(key, *widget, *form_);
  if (item == nullptr) return false;
  if (event->type() == QEvent::ShortcutOverride) {
    // Claim the key, so that it arrives as a key press, which is consumed
    // below, rather than as anyone's shortcut.
    event->accept();
    return true;
  }
  if (ItemAndParentsEnabled(item)) {
    if (item == form_->N3) {
      form_->N3Click();
    } else {
      form_->N15Click();
    }
  }
  return true;
}

}  // namespace besedka::ui
