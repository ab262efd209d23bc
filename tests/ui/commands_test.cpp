// The upkeep, the editing commands, and how the display renders the
// dialogue.
#include <QAction>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>

#include "tests/ui/form_fixture.h"
#include "ui/display_view.h"
#include "ui/status_bar.h"

namespace besedka::ui::testing {
namespace {

using CommandsTest = FormTest;

TEST_F(CommandsTest, upkeep_enablesSendWhileTextAndUndoWhileLinesAfterOneTick) {
  struct Case {
    const char* text;
    int exchanges;
    bool send, undo;
  };
  // Send needs any text, even only spaces. Undo needs at least one line in the dialogue. The
  // second pair of expectations checks the menu items N3 and N15 against the same states.
  for (const Case& c : {Case{"", 0, false, false}, Case{"   ", 0, true, false},
                        Case{"", 1, false, true}, Case{"a", 1, true, true}}) {
    SCOPED_TRACE(std::string("text '") + c.text + "', exchanges " + std::to_string(c.exchanges));
    TForm1& form = MakeLoadedForm();
    for (int i = 0; i < c.exchanges; ++i) Say(form, "привет" + std::to_string(i));
    form.Edit1->setText(Q(c.text));
    form.Timer1Timer();
    EXPECT_EQ(form.SpeedButton1->isEnabled(), c.send);
    EXPECT_EQ(form.N3->isEnabled(), c.send);
    EXPECT_EQ(form.SpeedButton2->isEnabled(), c.undo);
    EXPECT_EQ(form.N15->isEnabled(), c.undo);
  }
}

// Counts the enabled-state changes a control goes through.
class EnabledChanges : public QObject {
 public:
  // Installs itself as the target's event filter. Returning false lets every event still reach the
  // control.
  explicit EnabledChanges(QObject* target) { target->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange) ++count;
    return false;
  }
  int count = 0;
};

TEST_F(CommandsTest, upkeep_touchesAStateOnlyWhenItChanges) {
  TForm1& form = MakeLoadedForm();
  EnabledChanges send(form.SpeedButton1);
  int n3_changes = 0;
  QObject::connect(form.N3, &QAction::changed, [&n3_changes] { ++n3_changes; });
  // MakeLoadedForm's tick has already disabled Send, so five more ticks with empty input change
  // nothing. After typing, five ticks give exactly one change, not five.
  for (int i = 0; i < 5; ++i) form.Timer1Timer();
  EXPECT_EQ(send.count, 0);
  EXPECT_EQ(n3_changes, 0);
  form.Edit1->setText(Q("a"));
  for (int i = 0; i < 5; ++i) form.Timer1Timer();
  EXPECT_EQ(send.count, 1);
  EXPECT_EQ(n3_changes, 1);
}

TEST_F(CommandsTest, upkeep_bringsTheFocusBackToTheInputLine) {
  TForm1& form = MakeLoadedForm();
  ShowActive(form);
  // Focus is moved to the display first, and one upkeep tick returns it to Edit1.
  form.RichEdit1->setFocus();
  ASSERT_TRUE(form.RichEdit1->hasFocus());
  form.Timer1Timer();
  EXPECT_TRUE(form.Edit1->hasFocus());
}

TEST_F(CommandsTest, undoButton_takesBackOneLinePerPressAndKeepsTheTranscript) {
  TForm1& form = MakeLoadedForm();
  Say(form, "привет");
  Say(form, "как дела");
  form.Timer1Timer();
  form.SpeedButton2->click();
  // Two exchanges give four display lines. Each press removes one line, so 3 remain and then 2,
  // while the transcript keeps all 4 entries.
  EXPECT_EQ(form.RichEdit1->document()->blockCount(), 3);
  form.SpeedButton2->click();
  EXPECT_EQ(form.RichEdit1->toPlainText(), Q("Привет.\nПонятно."));
  EXPECT_EQ(form.conversation().transcript().GetCount(), 4);

  // The last exchange taken back, saying the phrase before it again repeats.
  Say(form, "привет");
  EXPECT_EQ(form.conversation().display().Get(3), W("Ты повторяешься."));
}

TEST_F(CommandsTest, newDialogue_clearsDisplayTranscriptAndInputOnly) {
  TForm1& form = MakeLoadedForm();
  Choose(form, "Red1");
  Say(form, "привет");
  form.Edit1->setText(Q("недописанное"));
  const QString count = form.StatusBar1->PanelText(1);
  // N2 clears the display, transcript and input. It keeps the status counter text, user colour
  // code 5 from Red1, and the previous reply.
  form.N2->trigger();
  EXPECT_TRUE(form.RichEdit1->toPlainText().isEmpty());
  EXPECT_EQ(form.conversation().display().GetCount(), 0);
  EXPECT_EQ(form.conversation().transcript().GetCount(), 0);
  EXPECT_TRUE(form.Edit1->text().isEmpty());
  EXPECT_EQ(form.StatusBar1->PanelText(1), count);
  EXPECT_EQ(form.conversation().state().UserColorCode, 5);
  EXPECT_EQ(form.conversation().state().PrevReply, W("Понятно."));
  form.Timer1Timer();
  // With the input and the display both empty, the next upkeep tick disables N3 and N15.
  for (QAction* item : {form.N3, form.N15}) EXPECT_FALSE(item->isEnabled());
}

// Reads the foreground of a line's first fragment. The result is an invalid QColor when the line
// has no explicit foreground, so it is drawn in the palette's text colour.
QColor ColorOfLine(const DisplayView& view, int line) {
  const QTextCharFormat format =
      view.document()->findBlockByNumber(line).begin().fragment().charFormat();
  return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor();
}

// Default codes 2 and 3 give a black user line and a white CPU line. Yellow1 and N14 colour only
// the later lines, and Window2, code 1, gives a silver user line.
TEST_F(CommandsTest, display_writesEachLineInItsSpeakersColour) {
  TForm1& form = MakeLoadedForm();
  Say(form, "привет");
  EXPECT_EQ(ColorOfLine(*form.RichEdit1, 0), QColor(0, 0, 0));
  EXPECT_EQ(ColorOfLine(*form.RichEdit1, 1), QColor(255, 255, 255));

  Choose(form, "Yellow1");
  Choose(form, "N14");
  form.RichEdit1->selectAll();  // a selection has no say in the colours
  Say(form, "как дела");
  EXPECT_EQ(ColorOfLine(*form.RichEdit1, 0), QColor(0, 0, 0)) << "old lines keep theirs";
  EXPECT_EQ(ColorOfLine(*form.RichEdit1, 2), QColor(255, 255, 0));
  EXPECT_EQ(ColorOfLine(*form.RichEdit1, 3), QColor(0, 0, 255));
  Choose(form, "Window2");
  Say(form, "ну");
  EXPECT_EQ(ColorOfLine(*form.RichEdit1, 4), QColor(192, 192, 192));
}

// Builds the form while Words.Dat is missing, then restores the file and runs the loading step.
// Lines then carry no explicit colour until N13 makes only the later CPU lines red.
TEST_F(CommandsTest, display_withoutColourCodes_writesInItsTextColour) {
  std::filesystem::remove(PathOf("Words.Dat"));
  TForm1& form = MakeForm();
  WriteLines("Words.Dat", {"Фразы"});
  form.Timer3Timer();
  Say(form, "привет");
  ASSERT_EQ(form.RichEdit1->document()->blockCount(), 2);
  EXPECT_FALSE(ColorOfLine(*form.RichEdit1, 0).isValid()) << "the palette's text colour";
  EXPECT_FALSE(ColorOfLine(*form.RichEdit1, 1).isValid());
  Choose(form, "N13");
  Say(form, "как дела");
  EXPECT_FALSE(ColorOfLine(*form.RichEdit1, 2).isValid());
  EXPECT_EQ(ColorOfLine(*form.RichEdit1, 3), QColor(255, 0, 0));
}

// Deleting at index 1, then 0, then the last two is reflected each time. An empty line stays an
// empty block, and after 100 more lines the scroll bar sits at its maximum.
TEST_F(CommandsTest, display_rendersRemovalsAnywhereAndKeepsTheNewestLineInView) {
  TForm1& form = MakeLoadedForm();
  ShowActive(form);
  engine::DialogDisplay& display = form.conversation().display();
  for (const char* line : {"один", "два", "три", "четыре"}) display.Add(W(line));
  display.Delete(1);
  EXPECT_EQ(form.RichEdit1->toPlainText(), Q("один\nтри\nчетыре"));
  display.Delete(0);
  EXPECT_EQ(form.RichEdit1->toPlainText(), Q("три\nчетыре"));
  display.Delete(1);
  display.Delete(0);
  EXPECT_TRUE(form.RichEdit1->toPlainText().isEmpty());
  display.Add("");
  display.Add(W("после пустой"));
  EXPECT_EQ(form.RichEdit1->toPlainText(), Q("\nпосле пустой"));

  for (int i = 0; i < 100; ++i) display.Add(W("строка ") + std::to_string(i));
  QScrollBar* bar = form.RichEdit1->verticalScrollBar();
  EXPECT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());
}

// Without W2.Dat the turn fails with one cannot-open report. The typed text stays in the input
// line and nothing reaches the display.
TEST_F(CommandsTest, failedTurn_isReportedAndLeavesTheInputLine) {
  TForm1& form = MakeLoadedForm();
  std::filesystem::remove(PathOf("W2.Dat"));
  Say(form, "привет");
  EXPECT_EQ(reporter_.shown, QStringList{Q("Cannot open file Base\\W2.Dat.")});
  EXPECT_EQ(form.Edit1->text(), Q("привет"));
  EXPECT_EQ(form.conversation().display().GetCount(), 0);
}

}  // namespace
}  // namespace besedka::ui::testing
