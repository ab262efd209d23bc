// What reaches the error box: the message with its full stop, and a file
// error's detail (which file, and why) below it.
#include "ui/error_reporter.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextDocument>
#include <QTimer>
#include <stdexcept>

#include "storage/file_error.h"
#include "tests/ui/form_fixture.h"

namespace besedka::ui::testing {
namespace {

TEST(FailureReportsTest, aFileErrorsDetail_goesWithItsMessageIntoTheBox) {
  RecordingReporter reporter;
  FailureReports reports(reporter);
  reports.CommandFailed(
      storage::FileError::CannotCreate(W("Base\\W2.Dat"), W("Base\\W2.Dat: Отказано в доступе")));
  reports.CommandFailed(storage::FileError::CannotOpen("Base\\X.Dat"));
  reports.CommandFailed(std::runtime_error("Not enough timers available"));
  EXPECT_EQ(reporter.shown,
            (QStringList{Q("Cannot create file Base\\W2.Dat."), Q("Cannot open file Base\\X.Dat."),
                         Q("Not enough timers available.")}));
  EXPECT_EQ(reporter.details, (QStringList{Q("Base\\W2.Dat: Отказано в доступе"), {}, {}}));

  // A timer's failure is still known by its message: another reason for the
  // same failure is not news.
  reports.TickFailed(TickSource::kIdle,
                     storage::FileError::CannotOpen("Base\\Pause.Dat", "Base\\Pause.Dat: EIO"));
  reports.TickFailed(TickSource::kIdle,
                     storage::FileError::CannotOpen("Base\\Pause.Dat", "Base\\Pause.Dat: ENOENT"));
  EXPECT_EQ(reporter.shown.size(), 4);
  EXPECT_EQ(reporter.details.back(), Q("Base\\Pause.Dat: EIO"));
}

// The text a label shows for `text` in its automatic format.
QString AsShown(const QString& text) {
  QTextDocument document;
  if (Qt::mightBeRichText(text)) {
    document.setHtml(text);
  } else {
    document.setPlainText(text);
  }
  return document.toPlainText();
}

TEST(MessageBoxReporterTest, detail_isShownBelowTheMessageAsItIs) {
  struct Case {
    const char* detail;
    bool shown;
  };
  for (const Case& c :
       {Case{"Base\\<b>Words</b>.Dat: No space left on device", true}, Case{"", false}}) {
    SCOPED_TRACE(c.detail);
    QString title, text, informative;
    Qt::TextFormat format = Qt::AutoText;
    // The box is modal: look at it from its own event loop, then close it.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      text = box->text();
      format = box->textFormat();
      informative = box->informativeText();
      box->accept();
    });
    MessageBoxReporter reporter(nullptr);
    reporter.ShowError(Q("Failed to Save Stream."), Q(c.detail));
    EXPECT_EQ(title, Q("Besedka"));
    EXPECT_EQ(text, Q("Failed to Save Stream."));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(informative.isEmpty(), !c.shown);
    EXPECT_EQ(AsShown(informative), Q(c.detail)) << "a file name is never read as markup";
  }
}

}  // namespace
}  // namespace besedka::ui::testing
