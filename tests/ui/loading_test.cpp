// Creation and the loading step: the count of learned phrases, the status
// texts, the input lock and what a missing phrase base does.
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include "tests/ui/form_fixture.h"
#include "ui/status_bar.h"

namespace besedka::ui::testing {
namespace {

using LoadingTest = FormTest;

TEST_F(LoadingTest, loadingStep_showsTheCountAndUnlocksTheInput) {
  struct Case {
    const char* base;  // Words.Dat, lines ended by CR LF
    const char* count;
  };
  for (const Case& c : {Case{"Фразы\r\n", "0"}, Case{"", "-1"},
                        Case{"Фразы\r\nПРИВЕТ^Здравствуй;\r\nКАК ДЕЛА?^\r\n", "2"}}) {
    SCOPED_TRACE(c.count);
    WriteBytes("Words.Dat", W(c.base));
    TForm1& form = MakeForm();
    form.Timer3Timer();
    EXPECT_EQ(form.StatusBar1->PanelText(0), Q("Загрузка окончена"));
    EXPECT_EQ(form.StatusBar1->PanelText(1),
              Q("Загружено фраз выученных программой: ") + QString::fromLatin1(c.count));
    EXPECT_FALSE(form.Edit1->isReadOnly());
    EXPECT_TRUE(form.SpeedButton1->isEnabled()) << "whatever the input line holds";
    EXPECT_FALSE(form.Timer3->isActive());
    EXPECT_TRUE(reporter_.shown.isEmpty());

    // The upkeep then disables the send button, the input line being empty.
    form.Timer1Timer();
    EXPECT_FALSE(form.SpeedButton1->isEnabled());
  }
}

TEST_F(LoadingTest, countInStatusBar_staysAsLoadedWhileTheProgramLearns) {
  WriteLines("W2.Dat", {"Понятно.", "Привет."});
  TForm1& form = MakeLoadedForm();
  Say(form, "привет");  // a phrase of the answer list becomes a new key
  EXPECT_EQ(form.StatusBar1->PanelText(1), Q("Загружено фраз выученных программой: 0"));
  EXPECT_EQ(engine::Conversation::LearnedPhraseCount("Base\\Words.Dat"), 1);
}

TEST_F(LoadingTest, missingPhraseBase_keepsCodesAtZeroAndTheInputLocked) {
  std::filesystem::remove(PathOf("Words.Dat"));
  TForm1& form = MakeForm();
  EXPECT_EQ(reporter_.shown, QStringList{Q("Cannot open file Base\\Words.dat.")});
  EXPECT_EQ(form.conversation().state().UserColorCode, 0);
  EXPECT_EQ(form.conversation().state().CpuColorCode, 0);

  form.Timer3->start();
  form.Timer3Timer();
  EXPECT_EQ(form.StatusBar1->PanelText(0), Q("Идёт загрузка подождите..."));
  EXPECT_TRUE(form.StatusBar1->PanelText(1).isEmpty());
  EXPECT_TRUE(form.Edit1->isReadOnly());
  EXPECT_FALSE(form.SpeedButton1->isEnabled());
  EXPECT_TRUE(form.Timer3->isActive());
  EXPECT_EQ(form.Timer3->interval(), 1000) << "retried about once a second";
  ASSERT_EQ(reporter_.shown.size(), 2);
  EXPECT_EQ(reporter_.shown[1], Q("Cannot open file Base\\Words.Dat."));

  // Further failures are retried quietly; the base coming back ends the lock.
  form.Timer3Timer();
  form.Timer3Timer();
  EXPECT_EQ(reporter_.shown.size(), 2);
  WriteLines("Words.Dat", {"Фразы"});
  form.Timer3Timer();
  EXPECT_EQ(form.StatusBar1->PanelText(0), Q("Загрузка окончена"));
  EXPECT_FALSE(form.Edit1->isReadOnly());
  EXPECT_FALSE(form.Timer3->isActive());
  EXPECT_EQ(reporter_.shown.size(), 2);
}

TEST_F(LoadingTest, everyStatusText_fitsItsPanelInTheWindowsSmallFont) {
  std::filesystem::remove(PathOf("Words.Dat"));
  TForm1& form = MakeForm();
  ShowActive(form);
  const auto fits = [&](const char* state) {
    SCOPED_TRACE(state);
    QApplication::processEvents();  // the bar lays its panels out
    for (int panel : {0, 1}) {
      const QLabel* label = form.StatusBar1->Panel(panel);
      EXPECT_EQ(QFontInfo(label->font()).pixelSize(), QFontInfo(form.Edit1->font()).pixelSize());
      EXPECT_GE(label->width(), label->sizeHint().width())
          << "panel " << panel << ": " << label->text().toStdString();
    }
  };
  form.Timer3Timer();
  ASSERT_EQ(form.StatusBar1->PanelText(0), Q("Идёт загрузка подождите..."));
  fits("loading failed");
  std::string base = W("Фразы") + "\r\n";
  for (int i = 0; i < 100000; ++i) base += "K" + std::to_string(i) + "^\r\n";
  WriteBytes("Words.Dat", base);
  form.Timer3Timer();
  ASSERT_EQ(form.StatusBar1->PanelText(1), Q("Загружено фраз выученных программой: 100000"));
  fits("loaded");
  EXPECT_GE(form.StatusBar1->Panel(0)->width(), 150);
}

TEST_F(LoadingTest, timerFailures_areNeitherStackedOnABoxNorRepeated) {
  std::filesystem::remove(PathOf("Words.Dat"));
  // The creation's box is open while the loading timer already ticks.
  TForm1* form = nullptr;
  int ticks_behind_box = 0;
  reporter_.while_open = [&] {
    if (form == nullptr) return;
    form->Timer3Timer();
    ++ticks_behind_box;
  };
  form_ = std::make_unique<TForm1>(FormServices{&random_, &clock_, &reporter_});
  form = form_.get();
  form->Timer3->stop();
  // FormCreate runs inside the constructor: its box saw no tick yet. Open
  // another box by a failing command and let the loading fail behind it.
  form->Edit1->setReadOnly(false);
  Say(*form, "привет");
  EXPECT_EQ(ticks_behind_box, 1);
  EXPECT_EQ(reporter_.shown, (QStringList{Q("Cannot open file Base\\Words.dat."),
                                          Q("Cannot open file Base\\Words.Dat.")}))
      << "the creation's and the turn's failures; the tick behind the box is dropped";

  // The tick's failure repeats the one just shown: not shown again.
  reporter_.while_open = nullptr;
  form->Timer3Timer();
  EXPECT_EQ(reporter_.shown.size(), 2);
  // A user command's failure is always shown.
  Say(*form, "привет");
  EXPECT_EQ(reporter_.shown.size(), 3);
}

}  // namespace
}  // namespace besedka::ui::testing
