#include "ui/form1.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "storage/cp1251.h"
#include "storage/stale_temporaries.h"
#include "ui/display_view.h"
#include "ui/input_validator.h"
#include "ui/qt_clock.h"
#include "ui/shortcuts.h"
#include "ui/status_bar.h"

namespace besedka::ui {

namespace {

// The client area below the menu bar, laid out in pixels at 96 dpi.
constexpr int kClientWidth = 624;
constexpr int kClientHeight = 361;
constexpr int kStatusBarHeight = 19;
constexpr int kInputMaxLength = 255;
// The "1 ms" timers run at the pace a desktop timer really gives them.
constexpr int kFastTimerMs = 10;
constexpr int kIdleTimerMs = 1000;
const QColor kSilver(192, 192, 192);

template <typename T>
T& Or(T* given, std::unique_ptr<T>& own, std::unique_ptr<T> made) {
  if (given != nullptr) return *given;
  own = std::move(made);
  return *own;
}

QFont FormFont() {
  if (QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    return font;
  }
  // Where it is missing, the system's own font (Segoe UI or Tahoma on
  // Windows, the desktop's on Linux) at the form's size.
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPixelSize(11);
  return font;
}

// Sets the colour of an enabled control; a disabled one keeps drawing its
// text greyed.
void SetColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Active, role, color);
  palette.setColor(QPalette::Inactive, role, color);
  widget->setPalette(palette);
}

// A tab control without tabs, used as a framed panel: a raised 3-D edge,
// and no background of its own, so the window's colour shows through.
QFrame* MakePanel(QWidget* parent, const QRect& geometry) {
  auto* panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setGeometry(geometry);
  return panel;
}

QToolButton* MakeFlatButton(QWidget* parent, const QString& caption, const QString& hint,
                            const QRect& geometry) {
  auto* button = new QToolButton(parent);
  button->setText(caption);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::PointingHandCursor);
  button->setToolTip(hint);
  button->setGeometry(geometry);
  return button;
}

}  // namespace

TForm1::TForm1(FormServices services, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint),
      random_(Or<engine::Random>(services.random, own_random_,
                                 std::make_unique<engine::ClockSeededRandom>())),
      clock_(Or<engine::Clock>(services.clock, own_clock_, std::make_unique<QtClock>())),
      reporter_(Or<ErrorReporter>(services.reporter, own_reporter_,
                                  std::make_unique<MessageBoxReporter>(this))),
      reports_(reporter_),
      conversation_(random_) {
  setWindowTitle(QStringLiteral("Беседка v1.35"));
  setFont(FormFont());
  CreateControls();
  CreateMenu();
  conversation_.display().SetObserver(RichEdit1);
  shortcuts_ = new ShortcutFilter(this);
  qApp->installEventFilter(shortcuts_);

  // The client area is fixed; the menu bar sits above it.
  setFixedSize(kClientWidth, menuBar()->sizeHint().height() + kClientHeight);
  PlaceOnDesktop();
  CreateTimers();
  FormCreate();
}

TForm1::~TForm1() {
  qApp->removeEventFilter(shortcuts_);
  conversation_.display().SetObserver(nullptr);
}

void TForm1::CreateControls() {
  client_ = new QWidget(this);
  client_->setAutoFillBackground(true);
  SetWindowBackground(kSilver);
  client_->setCursor(Qt::ForbiddenCursor);
  setCentralWidget(client_);

  TabControl1 = MakePanel(client_, QRect(0, 0, 625, 313));
  TabControl1->setCursor(Qt::ArrowCursor);

  RichEdit1 = new DisplayView(TabControl1);
  RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
  RichEdit1->setGeometry(3, 5, 618, 305);
  RichEdit1->SetBackground(kSilver);
  RichEdit1->viewport()->setCursor(Qt::ForbiddenCursor);
  RichEdit1->setToolTip(QStringLiteral("Поле для отображения диалога"));

  TabControl2 = MakePanel(client_, QRect(0, 312, 624, 30));
  TabControl2->setCursor(Qt::ForbiddenCursor);
  // A disabled flat button shows its caption greyed, legibly on silver.
  QPalette lower_palette = TabControl2->palette();
  lower_palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
  TabControl2->setPalette(lower_palette);

  SpeedButton1 =
      MakeFlatButton(TabControl2, QStringLiteral("Сказать"),
                     QStringLiteral("Кнопка отправки текста (Альтернатива клавиша: <INSERT>)"),
                     QRect(532, 5, 89, 22));
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);

  QFont black_font = font();
  black_font.setPixelSize(11);
  SpeedButton2 = MakeFlatButton(TabControl2, QStringLiteral("<"), QStringLiteral("Отмена"),
                                QRect(505, 5, 27, 22));
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  SpeedButton2->setFont(black_font);
  SetColor(SpeedButton2, QPalette::ButtonText, Qt::black);
  connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);

  Edit1 = new QLineEdit(TabControl2);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(3, 5, 501, 21);
  Edit1->setMaxLength(kInputMaxLength);
  Edit1->setValidator(new Cp1251Validator(Edit1));
  Edit1->setFont(black_font);
  SetColor(Edit1, QPalette::Base, kSilver);
  SetColor(Edit1, QPalette::Text, Qt::black);
  Edit1->setToolTip(QStringLiteral("Поле для ввода фразы пользователя"));
  // The first keys typed into a new window go to the input line, not to
  // whatever comes first in the tab chain until the upkeep's next tick.
  Edit1->setFocus();

  StatusBar1 = new StatusPanels(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setFixedHeight(kStatusBarHeight);
  // The bar keeps the window's small font, as the other controls do: the
  // system's status-bar font is wider and would cut the loading message.
  StatusBar1->setCursor(Qt::WhatsThisCursor);
  StatusBar1->setToolTip(QStringLiteral("Индикатор"));
  setStatusBar(StatusBar1);
}

void TForm1::CreateTimers() {
  auto make = [this](int interval, bool running, void (TForm1::*handler)()) {
    auto* timer = new QTimer(this);
    timer->setInterval(interval);
    connect(timer, &QTimer::timeout, this, handler);
    if (running) timer->start();
    return timer;
  };
  Timer1 = make(kFastTimerMs, true, &TForm1::Timer1Timer);
  Timer2 = make(kIdleTimerMs, true, &TForm1::Timer2Timer);
  Timer3 = make(kFastTimerMs, true, &TForm1::Timer3Timer);
  Timer4 = make(kFastTimerMs, false, &TForm1::Timer4Timer);
  Timer5 = make(kFastTimerMs, false, &TForm1::Timer5Timer);
}

void TForm1::PlaceOnDesktop() {
  const QScreen* screen = this->screen();
  if (screen == nullptr) return;
  // move() places the outer frame, so the frame is what is centred. Until the
  // window manager has framed the window, its frame is the window itself.
  const QRect desktop = screen->availableGeometry();
  centred_frame_ = frameGeometry().size();
  move(desktop.x() + std::max(0, (desktop.width() - centred_frame_.width()) / 2),
       desktop.y() + std::max(0, (desktop.height() - centred_frame_.height()) / 2));
}

void TForm1::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // The first move after showing brings the frame the window manager put
  // around the window: centre the window again with it, once (the close-down
  // ends the placing, as it moves the window on its own).
  if (placing_ && frameGeometry().size() != centred_frame_) {
    placing_ = false;
    PlaceOnDesktop();
  }
}

QColor TForm1::WindowBackground() const { return client_->palette().color(QPalette::Window); }

void TForm1::FormCreate() {
  storage::RemoveStaleTemporaries("Base");  // left by saves that were killed
  try {
    engine::Conversation::LearnedPhraseCount("Base\\Words.dat");
    conversation_.state().UserColorCode = 2;
    conversation_.state().CpuColorCode = 3;
  } catch (const std::exception& error) {
    reports_.CommandFailed(error);
  }
}

void TForm1::Timer3Timer() {
  StatusBar1->SetPanelText(0, QStringLiteral("Идёт загрузка подождите..."));
  Edit1->setReadOnly(true);
  SpeedButton1->setEnabled(false);
  try {
    const int count = engine::Conversation::LearnedPhraseCount("Base\\Words.Dat");
    StatusBar1->SetPanelText(
        1, QStringLiteral("Загружено фраз выученных программой: ") + QString::number(count));
  } catch (const std::exception& error) {
    // The input stays locked; try again about once a second, quietly.
    Timer3->setInterval(kIdleTimerMs);
    reports_.TickFailed(TickSource::kLoading, error);
    return;
  }
  Edit1->setReadOnly(false);
  SpeedButton1->setEnabled(true);
  StatusBar1->SetPanelText(0, QStringLiteral("Загрузка окончена"));
  Timer3->stop();
  reports_.TickSucceeded(TickSource::kLoading);
}

}  // namespace besedka::ui
