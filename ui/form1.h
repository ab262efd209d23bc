#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QSize>
#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/conversation.h"
#include "engine/random.h"
#include "ui/error_reporter.h"

class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QTimer;
class QToolButton;

namespace besedka::ui {

class DisplayView;
class ShortcutFilter;
class StatusPanels;

/// What the window draws on from outside; a null member gets the production
/// part (a clock-seeded generator, the system clock and locale, error boxes).
/// The parts given must outlive the window.
struct FormServices {
  engine::Random* random = nullptr;
  engine::Clock* clock = nullptr;
  ErrorReporter* reporter = nullptr;
};

/// The main window: every control, the menu, the five timers and every
/// handler of the program. The dialogue itself lives in the engine's
/// Conversation; the window renders its display and runs its operations.
/// Data files are read from "Base" in the current directory.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(FormServices services = {}, QWidget* parent = nullptr);
  ~TForm1() override;

  // Creation and loading.
  void FormCreate();
  void Timer3Timer();

  // The turn, the editing commands and the upkeep.
  void SpeedButton1Click();
  void SpeedButton2Click();
  void N2Click();
  void N3Click();
  void N15Click();
  void Timer1Timer();
  void Timer2Timer();

  // Exit and the farewell close-down.
  void N4Click();
  void Timer4Timer();

  // Display background ("Цвет фона 1") and its timer.
  void Window1Click();
  void N8Click();
  void N9Click();
  void Timer5Timer();

  // Window background ("Цвет фона 2").
  void Window4Click();
  void eal1Click();
  void Aqua1Click();
  void Black2Click();
  void N30Click();
  void N32Click();
  void N24Click();
  void N18Click();
  void N25Click();
  void N17Click();
  void N19Click();
  void N26Click();
  void N22Click();
  void Blue2Click();
  void N27Click();
  void N20Click();
  void N28Click();
  void N23Click();
  void N29Click();
  void N31Click();

  // Text colours, "User" and "Cpu".
  void Window2Click();
  void Black1Click();
  void White1Click();
  void Yellow1Click();
  void Red1Click();
  void Blue1Click();
  void Window3Click();
  void N10Click();
  void N11Click();
  void N12Click();
  void N13Click();
  void N14Click();

  engine::Conversation& conversation() { return conversation_; }
  /// The background of the window's client area ("Цвет фона 2").
  QColor WindowBackground() const;

  // Controls, named as the program has always named them.
  QFrame* TabControl1 = nullptr;
  DisplayView* RichEdit1 = nullptr;
  QFrame* TabControl2 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  QLineEdit* Edit1 = nullptr;
  StatusPanels* StatusBar1 = nullptr;
  QTimer* Timer1 = nullptr;
  QTimer* Timer2 = nullptr;
  QTimer* Timer3 = nullptr;
  QTimer* Timer4 = nullptr;
  QTimer* Timer5 = nullptr;

  // Menu items in display order; a submenu is its menu's action.
  QAction *N1 = nullptr, *N2 = nullptr, *N3 = nullptr, *N4 = nullptr;
  QAction *N5 = nullptr, *N6 = nullptr, *Window1 = nullptr, *N35 = nullptr, *N8 = nullptr,
          *N9 = nullptr;
  QAction *N21 = nullptr, *Window4 = nullptr, *N16 = nullptr, *eal1 = nullptr, *Aqua1 = nullptr,
          *Black2 = nullptr, *N30 = nullptr, *N32 = nullptr, *N24 = nullptr, *N18 = nullptr,
          *N25 = nullptr, *N17 = nullptr, *N19 = nullptr, *N26 = nullptr, *N22 = nullptr,
          *Blue2 = nullptr, *N27 = nullptr, *N20 = nullptr, *N28 = nullptr, *N23 = nullptr,
          *N29 = nullptr, *N31 = nullptr;
  QAction* N15 = nullptr;
  QAction *N7 = nullptr, *User1 = nullptr, *Window2 = nullptr, *N33 = nullptr, *Black1 = nullptr,
          *White1 = nullptr, *Yellow1 = nullptr, *Red1 = nullptr, *Blue1 = nullptr;
  QAction *Cpu1 = nullptr, *Window3 = nullptr, *N34 = nullptr, *N10 = nullptr, *N11 = nullptr,
          *N12 = nullptr, *N13 = nullptr, *N14 = nullptr;

  /// The close-down's tick count: 0 at creation, one more per tick.
  int Tag = 0;

 private:
  void CreateControls();
  void CreateMenu();
  void CreateTimers();
  void PlaceOnDesktop();

  // The menu tree's builders (menu.cpp).
  QAction* AddItem(QMenu* menu, QAction*& member, const char* name, const QString& caption,
                   void (TForm1::*handler)());
  QAction* AddSeparator(QMenu* menu, QAction*& member, const char* name);
  QMenu* AddSubmenu(QMenu* parent, QAction*& member, const char* name, const QString& caption);

  void SetDisplayBackgroundChoice(QAction* chosen);
  void SetWindowBackground(const QColor& color);
  void SetUserColor(QAction* chosen, engine::ColorCode code);
  void SetCpuColor(QAction* chosen, engine::ColorCode code);

  void StartCloseDown();
  /// Writes the exit log and closes the window; on failure, rethrows.
  void ExitCommand();
  void StopCloseDownAfterFailedExit(const std::string& message);
  void KeepFocusInInput();

  std::unique_ptr<engine::Random> own_random_;
  std::unique_ptr<engine::Clock> own_clock_;
  std::unique_ptr<ErrorReporter> own_reporter_;
  engine::Random& random_;
  engine::Clock& clock_;
  ErrorReporter& reporter_;
  FailureReports reports_;
  engine::Conversation conversation_;
  ShortcutFilter* shortcuts_ = nullptr;
  QWidget* client_ = nullptr;
  QPoint close_down_start_pos_;
  QSize close_down_start_size_;

  friend class ShortcutFilter;
};

}  // namespace besedka::ui
