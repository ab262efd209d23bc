// The colour commands: display background (one-shot Timer5), window
// background (at once), and the text colours of user and program lines.
#include <QAction>
#include <QGuiApplication>
#include <QPalette>
#include <QTimer>

#include "ui/check_mark.h"
#include "ui/display_view.h"
#include "ui/form1.h"

namespace besedka::ui {

void TForm1::SetDisplayBackgroundChoice(QAction* chosen) {
  for (QAction* item : {Window1, N8, N9}) SetCheckMark(item, item == chosen);
  // The colour itself is applied by the timer's next tick. Starting a
  // running timer would restart its period, so leave it running.
  if (!Timer5->isActive()) Timer5->start();
}

void TForm1::Window1Click() { SetDisplayBackgroundChoice(Window1); }
void TForm1::N8Click() { SetDisplayBackgroundChoice(N8); }
void TForm1::N9Click() { SetDisplayBackgroundChoice(N9); }

void TForm1::Timer5Timer() {
  if (Window1->isChecked()) RichEdit1->SetBackground(QColor(192, 192, 192));
  if (N8->isChecked()) RichEdit1->SetBackground(QColor(0, 0, 0));
  if (N9->isChecked()) RichEdit1->SetBackground(QColor(255, 255, 255));
  Timer5->stop();
}

void TForm1::SetWindowBackground(const QColor& color) {
  QPalette palette = client_->palette();
  palette.setColor(QPalette::Window, color);
  client_->setPalette(palette);
}

void TForm1::Window4Click() { SetWindowBackground(QColor(192, 192, 192)); }
void TForm1::eal1Click() { SetWindowBackground(QColor(0, 128, 128)); }
void TForm1::Aqua1Click() { SetWindowBackground(QColor(0, 255, 255)); }
void TForm1::Black2Click() { SetWindowBackground(QColor(0, 0, 0)); }
void TForm1::N30Click() { SetWindowBackground(QColor(128, 128, 128)); }
void TForm1::N32Click() { SetWindowBackground(QColor(255, 251, 240)); }
void TForm1::N24Click() { SetWindowBackground(QColor(255, 255, 255)); }
void TForm1::N18Click() { SetWindowBackground(QColor(128, 128, 0)); }
void TForm1::N25Click() { SetWindowBackground(QColor(255, 255, 0)); }
// The system's tooltip background, as it is at the moment of the choice.
void TForm1::N17Click() {
  SetWindowBackground(QGuiApplication::palette().color(QPalette::ToolTipBase));
}
void TForm1::N19Click() { SetWindowBackground(QColor(128, 0, 0)); }
void TForm1::N26Click() { SetWindowBackground(QColor(255, 0, 0)); }
void TForm1::N22Click() { SetWindowBackground(QColor(0, 0, 128)); }
void TForm1::Blue2Click() { SetWindowBackground(QColor(0, 0, 255)); }
void TForm1::N27Click() { SetWindowBackground(QColor(166, 202, 240)); }
void TForm1::N20Click() { SetWindowBackground(QColor(128, 0, 128)); }
void TForm1::N28Click() { SetWindowBackground(QColor(255, 0, 255)); }
void TForm1::N23Click() { SetWindowBackground(QColor(0, 128, 0)); }
void TForm1::N29Click() { SetWindowBackground(QColor(0, 255, 0)); }
void TForm1::N31Click() { SetWindowBackground(QColor(192, 220, 192)); }

void TForm1::SetUserColor(QAction* chosen, engine::ColorCode code) {
  for (QAction* item : {Window2, Black1, White1, Yellow1, Red1, Blue1}) {
    SetCheckMark(item, item == chosen);
  }
  conversation_.state().UserColorCode = code;
}

void TForm1::SetCpuColor(QAction* chosen, engine::ColorCode code) {
  for (QAction* item : {Window3, N10, N11, N12, N13, N14}) SetCheckMark(item, item == chosen);
  conversation_.state().CpuColorCode = code;
}

void TForm1::Window2Click() { SetUserColor(Window2, 1); }
void TForm1::Black1Click() { SetUserColor(Black1, 2); }
void TForm1::White1Click() { SetUserColor(White1, 3); }
void TForm1::Yellow1Click() { SetUserColor(Yellow1, 4); }
void TForm1::Red1Click() { SetUserColor(Red1, 5); }
void TForm1::Blue1Click() { SetUserColor(Blue1, 6); }

void TForm1::Window3Click() { SetCpuColor(Window3, 1); }
void TForm1::N10Click() { SetCpuColor(N10, 2); }
void TForm1::N11Click() { SetCpuColor(N11, 3); }
void TForm1::N12Click() { SetCpuColor(N12, 4); }
void TForm1::N13Click() { SetCpuColor(N13, 5); }
void TForm1::N14Click() { SetCpuColor(N14, 6); }

}  // namespace besedka::ui
