#include "ui/status_bar.h"

#include <QLabel>

namespace besedka::ui {

namespace {
constexpr int kFirstPanelWidth = 150;
}

StatusPanels::StatusPanels(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  for (auto*& panel : panels_) {
    panel = new QLabel(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setTextFormat(Qt::PlainText);
  }
  panels_[0]->setFixedWidth(kFirstPanelWidth);
  addWidget(panels_[0]);
  addWidget(panels_[1], 1);
}

void StatusPanels::SetPanelText(int panel, const QString& text) {
  QLabel* label = Panel(panel);
  label->setText(text);
  // A status is read whole: where a font draws it wider than panel 0, the
  // panel grows to hold it (the last panel takes the rest of the bar).
  if (label == panels_[0] && label->sizeHint().width() > label->width()) {
    label->setFixedWidth(label->sizeHint().width());
  }
}

QString StatusPanels::PanelText(int panel) const { return Panel(panel)->text(); }

}  // namespace besedka::ui
