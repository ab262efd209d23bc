// The colour commands, one per item of the colour table: display background
// (marked, applied by the one-shot Timer5), window background (at once), and
// the text colours of user and program lines (marked, a code each).
#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPalette>
#include <QTimer>

#include "ui/check_mark.h"
#include "ui/display_view.h"
#include "ui/form1.h"

namespace besedka::ui {

namespace {

QColor ColorOf(const ColorItem& item) {
  // The system's tooltip background as it is at the moment of the choice.
  if (item.color == kSystemTooltipColor) {
    return QGuiApplication::palette().color(QPalette::ToolTipBase);
  }
  return QColor::fromRgb(static_cast<QRgb>(item.color));
}

}  // namespace

void TForm1::AddColorItems(QMenu* menu, ColorTarget target, const char* separator_name) {
  bool first = true;
  for (const ColorItem& item : ColorItems()) {
    if (item.target != target) continue;
    QAction* action = menu->addAction(QString::fromUtf8(item.caption));
    action->setObjectName(QString::fromLatin1(item.name));
    connect(action, &QAction::triggered, this,
            [this, &item, action] { ChooseColor(item, action); });
    color_actions_.push_back({&item, action});
    // Each group's first item, "Window", stands apart from the colours.
    if (first) menu->addSeparator()->setObjectName(QString::fromLatin1(separator_name));
    first = false;
  }
}

void TForm1::ChooseColor(const ColorItem& item, QAction* chosen) {
  if (item.target == ColorTarget::kWindowBackground) {
    SetWindowBackground(ColorOf(item));
    return;
  }
  // The other groups each keep one mark, on the item last chosen.
  for (const auto& [other, action] : color_actions_) {
    if (other->target == item.target) SetCheckMark(action, action == chosen);
  }
  switch (item.target) {
    case ColorTarget::kDisplayBackground:
      // The colour itself is applied by the timer's next tick. Starting a
      // running timer would restart its period, so leave it running.
      if (!Timer5->isActive()) Timer5->start();
      break;
    case ColorTarget::kUserText:
      conversation_.state().UserColorCode = static_cast<engine::ColorCode>(item.color);
      break;
    case ColorTarget::kCpuText:
      conversation_.state().CpuColorCode = static_cast<engine::ColorCode>(item.color);
      break;
    case ColorTarget::kWindowBackground:
      break;
  }
}

void TForm1::Timer5Timer() {
  // Each marked item in menu order; the choices leave exactly one marked.
  for (const auto& [item, action] : color_actions_) {
    if (item->target == ColorTarget::kDisplayBackground && action->isChecked()) {
      RichEdit1->SetBackground(ColorOf(*item));
    }
  }
  Timer5->stop();
}

void TForm1::SetWindowBackground(const QColor& color) {
  QPalette palette = client_->palette();
  palette.setColor(QPalette::Window, color);
  client_->setPalette(palette);
}

}  // namespace besedka::ui
