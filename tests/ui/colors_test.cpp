// The colour menus: check marks, codes, the display background applied by
// Timer5 and the window background applied at once.
#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>

#include "tests/ui/form_fixture.h"
#include "ui/display_view.h"

namespace besedka::ui::testing {
namespace {

using ColorsTest = FormTest;

// Gathers the object name of every checked action on the form. Sorting makes the comparison
// independent of the order of the form's children.
QStringList CheckedItems(TForm1& form) {
  QStringList checked;
  for (QAction* item : form.findChildren<QAction*>()) {
    if (item->isChecked()) checked << item->objectName();
  }
  checked.sort();
  return checked;
}

TEST_F(ColorsTest, checkMarks_followTheLastChoiceOfEachGroupOnly) {
  struct Case {
    std::vector<const char*> chosen;
    QStringList checked;  // sorted
    int user_code, cpu_code;
  };
  // From these rows, the codes follow menu order: Window 1, Black 2, White 3, Yellow 4, Red 5,
  // Blue 6, for both the user and CPU groups. For example, Red1, N12, Blue1 leaves Blue1 and N12
  // checked, with user 6 and CPU 4. Items of the second background group change no mark.
  const std::vector<Case> cases = {
      {{}, {"Window1"}, 2, 3},
      {{"Window1"}, {"Window1"}, 2, 3},
      {{"N8", "N8"}, {"N8"}, 2, 3},
      {{"N9", "Window1", "N9"}, {"N9"}, 2, 3},
      {{"Red1"}, {"Red1", "Window1"}, 5, 3},
      {{"Red1", "Red1"}, {"Red1", "Window1"}, 5, 3},
      {{"Red1", "N12", "Blue1"}, {"Blue1", "N12", "Window1"}, 6, 4},
      {{"Window2", "Window3", "N8"}, {"N8", "Window2", "Window3"}, 1, 1},
      {{"N10", "N11", "N13", "N14", "Black1", "White1", "Yellow1"},
       {"N14", "Window1", "Yellow1"},
       4,
       6},
      {{"eal1", "N17", "Window4"}, {"Window1"}, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringList(c.chosen.begin(), c.chosen.end()).join(u',').toStdString());
    // A fresh form per case, so the choices of one row do not carry into the next.
    TForm1& form = MakeLoadedForm();
    for (const char* name : c.chosen) Choose(form, name);
    EXPECT_EQ(CheckedItems(form), c.checked);
    EXPECT_EQ(form.conversation().state().UserColorCode, c.user_code);
    EXPECT_EQ(form.conversation().state().CpuColorCode, c.cpu_code);
  }
}

// Choosing a first-background item only starts Timer5. The tick applies the colour (N8 black, N9
// white, Window1 silver) and stops the timer. Choosing N9 twice still restarts it.
TEST_F(ColorsTest, displayBackground_changesOnTheNextTimer5Tick) {
  TForm1& form = MakeLoadedForm();
  Say(form, "привет");
  struct Step {
    const char* item;
    QColor color;
  };
  for (const Step& step :
       {Step{"N8", QColor(0, 0, 0)}, Step{"N9", QColor(255, 255, 255)},
        Step{"N9", QColor(255, 255, 255)}, Step{"Window1", QColor(192, 192, 192)}}) {
    SCOPED_TRACE(step.item);
    const QColor before = form.RichEdit1->Background();
    Choose(form, step.item);
    EXPECT_EQ(form.RichEdit1->Background(), before) << "not before the tick";
    EXPECT_TRUE(form.Timer5->isActive());
    form.Timer5Timer();
    EXPECT_EQ(form.RichEdit1->Background(), step.color);
    EXPECT_FALSE(form.Timer5->isActive());
  }
  // Recolouring the background leaves the dialogue text unchanged.
  EXPECT_EQ(form.RichEdit1->toPlainText(), Q("Привет.\nПонятно.")) << "lines stay as they were";
}

// With two choices before a single tick, the tick applies white: the mark current at tick time,
// not the first choice.
TEST_F(ColorsTest, displayBackgroundTick_appliesWhicheverMarkIsOnThen) {
  TForm1& form = MakeLoadedForm();
  Choose(form, "N8");
  Choose(form, "N9");
  form.Timer5Timer();
  EXPECT_EQ(form.RichEdit1->Background(), QColor(255, 255, 255));
}

// Each of the 20 second-background items sets only the window background, at once. The display,
// the input line and the status bar keep their colours, Window1 stays the only mark, and Timer5 is
// not started.
TEST_F(ColorsTest, windowBackground_takesEachItemsColourAtOnceAndNothingElse) {
  struct Case {
    const char* item;
    QColor color;
  };
  // N17 takes the palette's tooltip base colour instead of a fixed value, so its expected colour
  // is read from the application palette.
  const QColor tooltip = QGuiApplication::palette().color(QPalette::ToolTipBase);
  const std::vector<Case> cases = {
      {"eal1", {0, 128, 128}},  {"Aqua1", {0, 255, 255}},     {"Black2", {0, 0, 0}},
      {"N30", {128, 128, 128}}, {"N32", {255, 251, 240}},     {"N24", {255, 255, 255}},
      {"N18", {128, 128, 0}},   {"N25", {255, 255, 0}},       {"N17", tooltip},
      {"N19", {128, 0, 0}},     {"N26", {255, 0, 0}},         {"N22", {0, 0, 128}},
      {"Blue2", {0, 0, 255}},   {"N27", {166, 202, 240}},     {"N20", {128, 0, 128}},
      {"N28", {255, 0, 255}},   {"N23", {0, 128, 0}},         {"N29", {0, 255, 0}},
      {"N31", {192, 220, 192}}, {"Window4", {192, 192, 192}},
  };
  TForm1& form = MakeLoadedForm();
  // Read before any choice, to show that no window-background item reaches the status bar.
  const QColor status_bar = form.statusBar()->palette().color(QPalette::Window);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Choose(form, c.item);
    EXPECT_EQ(form.WindowBackground(), c.color);
    EXPECT_EQ(form.RichEdit1->Background(), QColor(192, 192, 192));
    EXPECT_EQ(form.Edit1->palette().color(QPalette::Base), QColor(192, 192, 192));
    EXPECT_EQ(form.statusBar()->palette().color(QPalette::Window), status_bar);
    EXPECT_EQ(CheckedItems(form), QStringList{QStringLiteral("Window1")});
    EXPECT_FALSE(form.Timer5->isActive());
  }
}

TEST_F(ColorsTest, lightYellow_followsTheSystemsTooltipColour) {
  TForm1& form = MakeLoadedForm();
  QPalette palette = QGuiApplication::palette();
  const QPalette saved = palette;
  palette.setColor(QPalette::ToolTipBase, QColor(1, 2, 3));
  QGuiApplication::setPalette(palette);
  Choose(form, "N17");
  // The palette is restored right after the choice so later tests see the original. The window
  // keeps (1, 2, 3), the colour it took when the item was chosen.
  QGuiApplication::setPalette(saved);
  EXPECT_EQ(form.WindowBackground(), QColor(1, 2, 3));
}

}  // namespace
}  // namespace besedka::ui::testing
