#pragma once

#include <QString>
#include <array>
#include <exception>
#include <optional>
#include <string>

class QWidget;

namespace besedka::ui {

/// Shows one failure to the user. The window's production reporter opens a
/// modal error box; tests record the texts instead.
class ErrorReporter {
 public:
  virtual ~ErrorReporter() = default;
  /// `text` is the message as the box shows it (full stop already added);
  /// `detail` says which file and why, empty when there is nothing to add.
  /// Returns when the user has dismissed it.
  virtual void ShowError(const QString& text, const QString& detail) = 0;
};

/// An error box: error icon, title "Besedka", one OK button; the detail, if
/// any, as the informative text below the message.
class MessageBoxReporter : public ErrorReporter {
 public:
  explicit MessageBoxReporter(QWidget* parent) : parent_(parent) {}
  void ShowError(const QString& text, const QString& detail) override;

 private:
  QWidget* parent_;
};

/// The timers whose failures repeat on their own.
enum class TickSource { kLoading, kIdle, kCloseDown };

/// Decides which failures reach the user, so that failing timers never
/// flood the screen with boxes: at most one box is open at a time; a timer
/// failure is dropped while a box is open, when it repeats the failure last
/// shown, or when it repeats the failure last reported for the same timer;
/// failures of user commands are always shown. A failure is known by its
/// message (what()); a storage::FileError's detail goes with it into the box.
/// Both are Windows-1251 bytes, as storage::FileError carries them.
class FailureReports {
 public:
  explicit FailureReports(ErrorReporter& reporter) : reporter_(reporter) {}

  void CommandFailed(const std::exception& error);
  void TickFailed(TickSource source, const std::exception& error);
  /// The timer's work went through: its next failure is news again.
  void TickSucceeded(TickSource source);
  /// A one-off failure raised outside a user command (the close-down's exit):
  /// shown unless a box is open.
  void EventFailed(const std::exception& error);

  bool box_open() const { return box_open_; }

 private:
  void Show(const std::exception& error);

  ErrorReporter& reporter_;
  bool box_open_ = false;
  std::optional<std::string> last_shown_;
  std::array<std::optional<std::string>, 3> last_tick_failure_;
};

}  // namespace besedka::ui
