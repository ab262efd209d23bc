// The main menu of TForm1, in display order. No caption defines an access
// key, no item checks itself (the handlers set every mark), and the two
// separators N3 and N15 carry the Insert and Ctrl+Z commands (shortcuts.cpp),
// which are shown nowhere in the menu.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "ui/check_mark.h"
#include "ui/form1.h"

namespace besedka::ui {

QAction* TForm1::AddItem(QMenu* menu, QAction*& member, const char* name, const QString& caption,
                         void (TForm1::*handler)()) {
  member = menu->addAction(caption);
  member->setObjectName(QString::fromLatin1(name));
  connect(member, &QAction::triggered, this, handler);
  return member;
}

QAction* TForm1::AddSeparator(QMenu* menu, QAction*& member, const char* name) {
  member = menu->addSeparator();
  member->setObjectName(QString::fromLatin1(name));
  return member;
}

QMenu* TForm1::AddSubmenu(QMenu* parent, QAction*& member, const char* name,
                          const QString& caption) {
  QMenu* menu = parent != nullptr ? parent->addMenu(caption) : menuBar()->addMenu(caption);
  menu->setObjectName(QString::fromLatin1(name));
  member = menu->menuAction();
  member->setObjectName(QString::fromLatin1(name));
  return menu;
}

void TForm1::CreateMenu() {
  menuBar()->setFont(QApplication::font("QMenuBar"));
  menuBar()->setCursor(Qt::ArrowCursor);

  QMenu* system = AddSubmenu(nullptr, N1, "N1", QStringLiteral("Система"));
  AddItem(system, N2, "N2", QStringLiteral("Новый диалог"), &TForm1::N2Click);
  AddSeparator(system, N3, "N3");
  AddItem(system, N4, "N4", QStringLiteral("Выход"), &TForm1::N4Click);

  QMenu* settings = AddSubmenu(nullptr, N5, "N5", QStringLiteral("Настройки"));

  QMenu* display_background = AddSubmenu(settings, N6, "N6", QStringLiteral("Цвет фона 1"));
  AddItem(display_background, Window1, "Window1", QStringLiteral("Window"), &TForm1::Window1Click);
  AddSeparator(display_background, N35, "N35");
  AddItem(display_background, N8, "N8", QStringLiteral("Чёрный"), &TForm1::N8Click);
  AddItem(display_background, N9, "N9", QStringLiteral("Белый"), &TForm1::N9Click);
  SetCheckMark(Window1, true);

  QMenu* window_background = AddSubmenu(settings, N21, "N21", QStringLiteral("Цвет фона 2"));
  AddItem(window_background, Window4, "Window4", QStringLiteral("Window"), &TForm1::Window4Click);
  AddSeparator(window_background, N16, "N16");
  AddItem(window_background, eal1, "eal1", QStringLiteral("Teal"), &TForm1::eal1Click);
  AddItem(window_background, Aqua1, "Aqua1", QStringLiteral("Aqua"), &TForm1::Aqua1Click);
  AddItem(window_background, Black2, "Black2", QStringLiteral("Чёрный"), &TForm1::Black2Click);
  AddItem(window_background, N30, "N30", QStringLiteral("Серый"), &TForm1::N30Click);
  AddItem(window_background, N32, "N32", QStringLiteral("Чуть ли не белый"), &TForm1::N32Click);
  AddItem(window_background, N24, "N24", QStringLiteral("Белый"), &TForm1::N24Click);
  AddItem(window_background, N18, "N18", QStringLiteral("Тёмно-жёлтый"), &TForm1::N18Click);
  AddItem(window_background, N25, "N25", QStringLiteral("Жёлтый"), &TForm1::N25Click);
  AddItem(window_background, N17, "N17", QStringLiteral("Светло-жёлтый"), &TForm1::N17Click);
  AddItem(window_background, N19, "N19", QStringLiteral("Тёмно-красный"), &TForm1::N19Click);
  AddItem(window_background, N26, "N26", QStringLiteral("Красный"), &TForm1::N26Click);
  AddItem(window_background, N22, "N22", QStringLiteral("Тёмно-синий"), &TForm1::N22Click);
  AddItem(window_background, Blue2, "Blue2", QStringLiteral("Синий"), &TForm1::Blue2Click);
  AddItem(window_background, N27, "N27", QStringLiteral("Светло-синий"), &TForm1::N27Click);
  AddItem(window_background, N20, "N20", QStringLiteral("Фиолетовый"), &TForm1::N20Click);
  AddItem(window_background, N28, "N28", QStringLiteral("Розовый"), &TForm1::N28Click);
  AddItem(window_background, N23, "N23", QStringLiteral("Тёмно зелёный"), &TForm1::N23Click);
  AddItem(window_background, N29, "N29", QStringLiteral("Зелёный"), &TForm1::N29Click);
  AddItem(window_background, N31, "N31", QStringLiteral("Светло-зелёный"), &TForm1::N31Click);

  AddSeparator(settings, N15, "N15");

  QMenu* text_colors = AddSubmenu(settings, N7, "N7", QStringLiteral("Цвет шрифта"));
  QMenu* user = AddSubmenu(text_colors, User1, "User1", QStringLiteral("User"));
  AddItem(user, Window2, "Window2", QStringLiteral("Window"), &TForm1::Window2Click);
  AddSeparator(user, N33, "N33");
  AddItem(user, Black1, "Black1", QStringLiteral("Чёрный"), &TForm1::Black1Click);
  AddItem(user, White1, "White1", QStringLiteral("Белый"), &TForm1::White1Click);
  AddItem(user, Yellow1, "Yellow1", QStringLiteral("Жёлтый"), &TForm1::Yellow1Click);
  AddItem(user, Red1, "Red1", QStringLiteral("Красный"), &TForm1::Red1Click);
  AddItem(user, Blue1, "Blue1", QStringLiteral("Синий"), &TForm1::Blue1Click);
  QMenu* cpu = AddSubmenu(text_colors, Cpu1, "Cpu1", QStringLiteral("Cpu"));
  AddItem(cpu, Window3, "Window3", QStringLiteral("Window"), &TForm1::Window3Click);
  AddSeparator(cpu, N34, "N34");
  AddItem(cpu, N10, "N10", QStringLiteral("Чёрный"), &TForm1::N10Click);
  AddItem(cpu, N11, "N11", QStringLiteral("Белый"), &TForm1::N11Click);
  AddItem(cpu, N12, "N12", QStringLiteral("Жёлтый"), &TForm1::N12Click);
  AddItem(cpu, N13, "N13", QStringLiteral("Красный"), &TForm1::N13Click);
  AddItem(cpu, N14, "N14", QStringLiteral("Синий"), &TForm1::N14Click);
}

}  // namespace besedka::ui
