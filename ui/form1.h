#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QSize>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/conversation.h"
#include "engine/random.h"
#include "ui/color_items.h"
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

  // The display background chosen in "Цвет фона 1", applied a tick later.
  void Timer5Timer();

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

  // Menu items in display order; a submenu is its menu's action. The colour
  // items are built from their table and found by their object names.
  QAction *N1 = nullptr, *N2 = nullptr, *N3 = nullptr, *N4 = nullptr;
  QAction *N5 = nullptr, *N6 = nullptr, *N21 = nullptr, *N15 = nullptr, *N7 = nullptr,
          *User1 = nullptr, *Cpu1 = nullptr;

  /// The close-down's tick count: 0 at creation, one more per tick.
  int Tag = 0;

 protected:
  void moveEvent(QMoveEvent* event) override;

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

  // The colour items (colors.cpp).
  void AddColorItems(QMenu* menu, ColorTarget target, const char* separator_name);
  void ChooseColor(const ColorItem& item, QAction* chosen);
  void SetWindowBackground(const QColor& color);

  void StartCloseDown();
  /// Writes the exit log and closes the window; on failure, rethrows.
  void ExitCommand();
  void StopCloseDownAfterFailedExit(const std::exception& error);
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
  struct ColorAction {
    const ColorItem* item;
    QAction* action;
  };
  std::vector<ColorAction> color_actions_;  // in table order
  bool menu_closed_ = false;                // since the upkeep last looked
  bool placing_ = true;                     // until the frame's own size is known
  QSize centred_frame_;
  QPoint close_down_start_pos_;
  QSize close_down_start_size_;

  friend class ShortcutFilter;
};

}  // namespace besedka::ui
