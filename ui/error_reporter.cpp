#include "ui/error_reporter.h"

#include <QMessageBox>

#include "storage/cp1251.h"
#include "storage/file_error.h"

namespace besedka::ui {

void MessageBoxReporter::ShowError(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Besedka"), text, QMessageBox::Ok, parent_);
  box.exec();
}

void FailureReports::CommandFailed(const std::string& message) { Show(message); }

void FailureReports::TickFailed(TickSource source, const std::string& message) {
  if (box_open_) return;  // not seen, so still news once the box is closed
  auto& last = last_tick_failure_[static_cast<std::size_t>(source)];
  if (last == message) return;
  last = message;
  if (last_shown_ == message) return;
  Show(message);
}

void FailureReports::TickSucceeded(TickSource source) {
  last_tick_failure_[static_cast<std::size_t>(source)].reset();
}

void FailureReports::EventFailed(const std::string& message) {
  if (!box_open_) Show(message);
}

void FailureReports::Show(const std::string& message) {
  const std::u16string text = storage::Cp1251ToUtf16(storage::WithFullStop(message));
  // The box runs its own event loop: timers keep ticking behind it, and
  // their failures must not stack further boxes on top of this one.
  const bool was_open = box_open_;
  box_open_ = true;
  last_shown_ = message;
  reporter_.ShowError(QString::fromStdU16String(text));
  box_open_ = was_open;
}

}  // namespace besedka::ui
