#pragma once

#include <QStatusBar>

class QLabel;

namespace besedka::ui {

/// The status bar with its two panels: panel 0 is 150 pixels wide, or as wide
/// as the widest text it was given needs; panel 1 takes the rest of the bar.
/// No size grip.
class StatusPanels : public QStatusBar {
 public:
  explicit StatusPanels(QWidget* parent = nullptr);

  void SetPanelText(int panel, const QString& text);
  QString PanelText(int panel) const;
  QLabel* Panel(int panel) const { return panels_[panel == 0 ? 0 : 1]; }

 private:
  QLabel* panels_[2];
};

}  // namespace besedka::ui
