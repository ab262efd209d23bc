#pragma once

// A fresh working folder with a small "Base" for each window test, and a
// window built on it with a scripted generator, a fixed clock and a reporter
// that records the error boxes instead of opening them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/random.h"
#include "storage/cp1251.h"
#include "ui/error_reporter.h"
#include "ui/form1.h"

namespace besedka::ui::testing {

/// Records what would have been shown; can run a callback while "open", to
/// see what happens behind a box.
class RecordingReporter : public ErrorReporter {
 public:
  void ShowError(const QString& text, const QString& detail) override {
    shown.push_back(text);
    details.push_back(detail);
    if (while_open) while_open();
  }
  QStringList shown;
  QStringList details;
  std::function<void()> while_open;
};

inline std::string W(const std::string& utf8) {
  auto bytes = storage::Utf8ToCp1251(utf8);
  EXPECT_TRUE(bytes.has_value()) << utf8;
  return bytes.value_or(std::string());
}

inline QString Q(const std::string& utf8) { return QString::fromUtf8(utf8.c_str()); }

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "besedka-ui-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    std::filesystem::create_directory(folder_ / "Base");
    std::filesystem::current_path(folder_);
    WriteSmallBase();
  }

  void TearDown() override {
    form_.reset();
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  /// A base in which every phrase ends in the fallback reply, which with the
  /// scripted generator is line 0 of the answer list.
  static void WriteSmallBase() {
    WriteLines("Words.Dat", {"Фразы"});
    WriteLines("W1.Dat", {"Что?"});
    WriteLines("W2.Dat", {"Понятно."});
    WriteLines("X.Dat", {"Не ругайся."});
    WriteLines("Povtor.Dat", {"Ты повторяешься."});
    WriteLines("BigString.Dat", {"Слишком длинно."});
    WriteLines("Pause.Dat", {"Ну что молчишь?"});
    WriteLines("Log.Brimox", {});
  }

  static std::filesystem::path PathOf(const std::string& file) {
    return std::filesystem::path("Base") / file;
  }

  static void WriteLines(const std::string& file, const std::vector<std::string>& utf8_lines) {
    std::string content;
    for (const std::string& line : utf8_lines) content += W(line) + "\r\n";
    WriteBytes(file, content);
  }

  static void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream out(PathOf(file), std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  static std::string ReadBytes(const std::string& file) {
    std::ifstream in(PathOf(file), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  /// Builds the window (FormCreate runs inside) with its timers stopped, so
  /// the test drives every tick itself.
  TForm1& MakeForm() {
    form_ = std::make_unique<TForm1>(FormServices{&random_, &clock_, &reporter_});
    for (QTimer* timer : {form_->Timer1, form_->Timer2, form_->Timer3}) timer->stop();
    return *form_;
  }

  /// Builds the window, runs the loading step and one upkeep tick.
  TForm1& MakeLoadedForm() {
    TForm1& form = MakeForm();
    form.Timer3Timer();
    form.Timer1Timer();
    return form;
  }

  /// Shows the window and makes it the active one, so keys and focus work.
  static void ShowActive(TForm1& form);

  /// Types `utf8` into the input line and sends it with the button's handler.
  static void Say(TForm1& form, const std::string& utf8);

  /// Chooses the menu item of that object name.
  static void Choose(TForm1& form, const char* item);

  std::filesystem::path previous_;
  std::filesystem::path folder_;
  engine::ScriptedRandom random_;
  engine::FixedClock clock_{{2026, 12, 14, 9, 5, 7}, storage::RegionalSettings{}};
  RecordingReporter reporter_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace besedka::ui::testing
