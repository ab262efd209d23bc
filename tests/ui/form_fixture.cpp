/*
 * Implements the fixture's window helpers: showing and activating the form, sending a phrase
 * through the send button's own handler, and triggering a menu item looked up by object name.
 */
#include "tests/ui/form_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace besedka::ui::testing {

void FormTest::ShowActive(TForm1& form) {
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.Edit1->setFocus();
}

void FormTest::Say(TForm1& form, const std::string& utf8) {
  form.Edit1->setText(Q(utf8));
  form.SpeedButton1Click();
}

void FormTest::Choose(TForm1& form, const char* item) {
  QAction* action = form.findChild<QAction*>(QString::fromLatin1(item));
  ASSERT_NE(action, nullptr) << item;
  action->trigger();
}

}  // namespace besedka::ui::testing
