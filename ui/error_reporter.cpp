#include "ui/error_reporter.h"

#include <QMessageBox>
#include <QTextDocument>

#include "storage/cp1251.h"
#include "storage/file_error.h"

namespace besedka::ui {

namespace {

QString FromCp1251(const std::string& bytes) {
  return QString::fromStdU16String(storage::Cp1251ToUtf16(bytes));
}

}  // namespace

void MessageBoxReporter::ShowError(const QString& text, const QString& detail) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Besedka"), text, QMessageBox::Ok, parent_);
  // File names and the system's words are shown as they are, never read as
  // markup (the box guesses the informative text's format by itself).
  box.setTextFormat(Qt::PlainText);
  if (!detail.isEmpty())
    box.setInformativeText(Qt::convertFromPlainText(detail, Qt::WhiteSpaceNormal));
  box.exec();
}

void FailureReports::CommandFailed(const std::exception& error) { Show(error); }

void FailureReports::TickFailed(TickSource source, const std::exception& error) {
  if (box_open_) return;  // not seen, so still news once the box is closed
  const std::string message = error.what();
  auto& last = last_tick_failure_[static_cast<std::size_t>(source)];
  if (last == message) return;
  last = message;
  if (last_shown_ == message) return;
  Show(error);
}

void FailureReports::TickSucceeded(TickSource source) {
  last_tick_failure_[static_cast<std::size_t>(source)].reset();
}

void FailureReports::EventFailed(const std::exception& error) {
  if (!box_open_) Show(error);
}

void FailureReports::Show(const std::exception& error) {
  const std::string message = error.what();
  const auto* file_error = dynamic_cast<const storage::FileError*>(&error);
  const QString detail = file_error != nullptr ? FromCp1251(file_error->detail()) : QString();
  // The box runs its own event loop: timers keep ticking behind it, and
  // their failures must not stack further boxes on top of this one.
  const bool was_open = box_open_;
  box_open_ = true;
  last_shown_ = message;
  reporter_.ShowError(FromCp1251(storage::WithFullStop(message)), detail);
  box_open_ = was_open;
}

}  // namespace besedka::ui
