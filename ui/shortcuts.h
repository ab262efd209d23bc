#pragma once

#include <QObject>

class QKeyEvent;

namespace besedka::ui {

class TForm1;

/// The window's two menu shortcuts, matched on every key pressed in the
/// window before the focused control sees it: Insert for N3 (send) and
/// Ctrl+Z for N15 (undo); Enter and the keypad's Enter send as Insert does,
/// but for the menu bar. A matching key is always consumed; its command
/// runs only while its menu item is enabled. Other modifier combinations
/// (Shift+Insert, Ctrl+Insert, Ctrl+Shift+Z, anything with Alt) pass on.
/// Installed on the application, so no control's own key handling comes
/// first.
class ShortcutFilter : public QObject {
 public:
  explicit ShortcutFilter(TForm1* form);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TForm1* form_;
};

}  // namespace besedka::ui
