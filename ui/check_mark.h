#pragma once

#include <QAction>

namespace besedka::ui {

/// Puts a check mark on a menu item or takes it off. An item without a mark
/// is drawn as a plain item, with no empty check box, and choosing it never
/// toggles a mark by itself: the handlers set every mark.
inline void SetCheckMark(QAction* item, bool on) {
  item->setCheckable(on);
  item->setChecked(on);
}

}  // namespace besedka::ui
