#pragma once

#include <QColor>
#include <QTextEdit>

#include "engine/dialog_display.h"

namespace besedka::ui {

/// The dialog display: renders the engine's display list, one paragraph per
/// line, each in the colour of its code (code 0: the display's own text
/// colour). Read-only, word-wrapped, and it keeps the newest line in view.
/// It holds no copy of the dialogue beyond what it draws.
class DisplayView : public QTextEdit, public engine::DisplayObserver {
 public:
  explicit DisplayView(QWidget* parent = nullptr);

  void LineAdded(const engine::DisplayLine& line) override;
  void LineRemoved(int index) override;
  void Cleared() override;

  int line_count() const { return line_count_; }
  void SetBackground(const QColor& color);
  QColor Background() const;

 private:
  void ShowNewest();

  int line_count_ = 0;
};

}  // namespace besedka::ui
