// The main menu of TForm1, in display order. No caption defines an access
// key, no item checks itself (the handlers set every mark), and the two
// separators N3 and N15 carry the Insert and Ctrl+Z commands (shortcuts.cpp),
// which are shown nowhere in the menu. The colour items come from their
// table (color_items.cpp).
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
  connect(menu, &QMenu::aboutToHide, this, [this] { menu_closed_ = true; });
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
  AddColorItems(AddSubmenu(settings, N6, "N6", QStringLiteral("Цвет фона 1")),
                ColorTarget::kDisplayBackground, "N35");
  AddColorItems(AddSubmenu(settings, N21, "N21", QStringLiteral("Цвет фона 2")),
                ColorTarget::kWindowBackground, "N16");
  AddSeparator(settings, N15, "N15");
  QMenu* text_colors = AddSubmenu(settings, N7, "N7", QStringLiteral("Цвет шрифта"));
  AddColorItems(AddSubmenu(text_colors, User1, "User1", QStringLiteral("User")),
                ColorTarget::kUserText, "N33");
  AddColorItems(AddSubmenu(text_colors, Cpu1, "Cpu1", QStringLiteral("Cpu")), ColorTarget::kCpuText,
                "N34");
  // The display's background starts as "Window", and shows it.
  SetCheckMark(findChild<QAction*>(QStringLiteral("Window1")), true);
}

}  // namespace besedka::ui
