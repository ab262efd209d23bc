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

void StatusPanels::SetPanelText(int panel, const QString& text) { Panel(panel)->setText(text); }

QString StatusPanels::PanelText(int panel) const { return Panel(panel)->text(); }

}  // namespace besedka::ui
