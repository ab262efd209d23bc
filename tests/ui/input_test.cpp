// Keys as the user presses them, delivered through the application so the
// window's shortcut filter sees them first; and what the input line admits.
#include <QAction>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "tests/ui/form_fixture.h"

namespace besedka::ui::testing {
namespace {

// Counts the key presses that reach a control past the application's
// filters; the modifier keys pressed on their own do not count.
class KeySpy : public QObject {
 public:
  // Installed on the control itself, so it sees only the key events that the application's filters
  // let through. It always returns false, so it counts without blocking anything.
  explicit KeySpy(QObject* target) { target->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Lone modifier presses are left out. A Press with Ctrl or Shift is then counted only by its
    // main key, whatever modifier events come with it.
    if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt) ++presses;
    return false;
  }
  int presses = 0;
};

// Fixture whose helpers drive the input line Edit1 through a form that is loaded, shown and
// active.
class InputTest : public FormTest {
 protected:
  // Shown and active, so the form's key events take the same path as a user's.
  TForm1& Ready() {
    TForm1& form = MakeLoadedForm();
    ShowActive(form);
    return form;
  }
  static void Press(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(form.Edit1, key, modifiers);
  }
  // Key by key, as a keyboard types them (QTest's own typing knows Latin-1
  // only).
  static void TypeKeys(QWidget* widget, const QString& text) {
    // The key code is the character's upper-case code point and the event text is the character
    // itself. This reaches letters beyond Latin-1, which QTest's typing cannot produce.
    for (const QChar c : text) {
      const int key = c.toUpper().unicode();
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
      QApplication::sendEvent(widget, &press);
      QApplication::sendEvent(widget, &release);
    }
  }
  // Types the text, then runs one upkeep tick, because the commands are enabled only on a tick
  // that sees a non-empty input line.
  static void Type(TForm1& form, const std::string& utf8) {
    TypeKeys(form.Edit1, Q(utf8));
    form.Timer1Timer();  // the upkeep enables the commands on its next tick
  }
  // The number of lines in the conversation display.
  int Lines() { return form_->conversation().display().GetCount(); }
};

// Each of the three send keys must send the input line once: the display gains two lines and the
// input line is cleared. The key must also never reach the input line.
TEST_F(InputTest, insertAndEnter_sendTheInputLineOnceAndAreNeverSeenByIt) {
  struct Case {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  for (const Case& c : {Case{"Insert", Qt::Key_Insert, Qt::NoModifier},
                        Case{"Enter", Qt::Key_Return, Qt::NoModifier},
                        Case{"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}}) {
    SCOPED_TRACE(c.what);
    TForm1& form = Ready();
    KeySpy spy(form.Edit1);
    Type(form, "привет");
    const int typed = spy.presses;
    Press(form, c.key, c.modifiers);
    EXPECT_EQ(Lines(), 2);
    EXPECT_TRUE(form.Edit1->text().isEmpty());
    // The spy's count is unchanged, so the send key was taken before it reached Edit1.
    EXPECT_EQ(spy.presses, typed) << "the key was consumed";

    // Empty input line: the upkeep has disabled N3, so the key does nothing.
    form.Timer1Timer();
    Press(form, c.key, c.modifiers);
    EXPECT_EQ(Lines(), 2);
    EXPECT_EQ(spy.presses, typed);
  }
}

// Without a tick, N3 stays disabled even though the input line holds text. Insert then neither
// sends nor clears anything.
TEST_F(InputTest, insertBeforeTheUpkeepEnablesN3_doesNothing) {
  TForm1& form = Ready();
  TypeKeys(form.Edit1, Q("привет"));  // no upkeep tick yet
  Press(form, Qt::Key_Insert);
  EXPECT_EQ(Lines(), 0);
  EXPECT_EQ(form.Edit1->text(), Q("привет"));
}

TEST_F(InputTest, ctrlZ_takesBackADisplayLineNotTheInputLinesEdit) {
  TForm1& form = Ready();
  KeySpy spy(form.Edit1);
  Type(form, "abc");
  Press(form, Qt::Key_Z, Qt::ControlModifier);  // empty display: nothing at all
  EXPECT_EQ(form.Edit1->text(), Q("abc"));
  EXPECT_EQ(Lines(), 0);

  // The click sends "abc" and puts lines on the display. Ctrl+Z then takes one of them back and
  // leaves only "abc." in the display.
  form.SpeedButton1Click();
  Type(form, "xyz");
  const int typed = spy.presses;
  Press(form, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Lines(), 1);
  EXPECT_EQ(form.conversation().display().Get(0), W("abc."));
  EXPECT_EQ(form.Edit1->text(), Q("xyz")) << "the input line's own undo did not happen";
  EXPECT_EQ(spy.presses, typed);
  // The same key in a Cyrillic layout types "я" and still undoes.
  form.Timer1Timer();
  QKeyEvent ya(QEvent::KeyPress, 0x042F, Qt::ControlModifier, Q("я"));
  QApplication::sendEvent(form.Edit1, &ya);
  EXPECT_EQ(Lines(), 0);
  EXPECT_EQ(form.Edit1->text(), Q("xyz"));
}

// With Ctrl+Shift, Ctrl, Shift or Alt, the keys keep their ordinary line-edit meaning, or do
// nothing, and never send.
TEST_F(InputTest, otherModifiers_reachTheInputLineAndSendNothing) {
  TForm1& form = Ready();
  Type(form, "abc");
  // Undo empties the line, so the Ctrl+Shift+Z that follows proves that redo reached the input
  // line.
  form.Edit1->undo();
  ASSERT_TRUE(form.Edit1->text().isEmpty());
  Press(form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(form.Edit1->text(), Q("abc")) << "redo in the input line";

  form.Edit1->selectAll();
  Press(form, Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), Q("abc")) << "Ctrl+Insert copies";
  QGuiApplication::clipboard()->setText(Q("привет"));
  form.Edit1->clear();
  Press(form, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(form.Edit1->text(), Q("привет")) << "Shift+Insert pastes";

  // With this tick N3 is enabled for "привет", so the missing lines show that the modifiers alone
  // blocked the send.
  form.Timer1Timer();
  Press(form, Qt::Key_Insert, Qt::AltModifier);
  Press(form, Qt::Key_Return, Qt::ShiftModifier);
  Press(form, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_EQ(Lines(), 0) << "neither Alt+Insert nor Enter with a modifier sends";
  EXPECT_EQ(form.Edit1->text(), Q("привет"));
}

// ё, Ё, № and € exist in Windows-1251 and are kept. 中 and ā do not exist there and are refused,
// whether typed or pasted.
TEST_F(InputTest, inputLine_refusesWhatWindows1251CannotHoldAndA256thCharacter) {
  TForm1& form = Ready();
  Type(form, "ёЁ№€");
  EXPECT_EQ(form.Edit1->text(), Q("ёЁ№€"));
  Type(form, "中ā");
  EXPECT_EQ(form.Edit1->text(), Q("ёЁ№€")) << "typed";
  QGuiApplication::clipboard()->setText(Q("да 中"));
  Press(form, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form.Edit1->text(), Q("ёЁ№€")) << "pasted";
  QGuiApplication::clipboard()->setText(Q("два\nслова"));
  Press(form, Qt::Key_V, Qt::ControlModifier);
  EXPECT_FALSE(form.Edit1->text().contains(u'\n')) << "a line break cannot be stored in a line";

  form.Edit1->clear();
  // Of 256 characters typed one by one, only the first 255 are admitted.
  TypeKeys(form.Edit1, QString(256, u'я'));
  EXPECT_EQ(form.Edit1->text().size(), 255);
}

// Sets N3's enabled state directly, with no upkeep tick. Insert follows that state alone.
TEST_F(InputTest, menuCommands_runOnlyWhileTheirItemIsEnabled) {
  TForm1& form = Ready();
  form.Edit1->setText(Q("привет"));
  form.N3->setEnabled(false);
  Press(form, Qt::Key_Insert);
  EXPECT_EQ(Lines(), 0);
  form.N3->setEnabled(true);
  Press(form, Qt::Key_Insert);
  EXPECT_EQ(Lines(), 2);
}

}  // namespace
}  // namespace besedka::ui::testing
