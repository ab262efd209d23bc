// The make-up of the window: geometry, frame, texts, hints, cursors, colours,
// the menu tree and the state right after creation.
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "tests/ui/form_fixture.h"
#include "ui/display_view.h"
#include "ui/status_bar.h"

namespace besedka::ui::testing {
namespace {

using WindowTest = FormTest;

// The client area below the menu is 361 high: 342 for the central widget plus 19 for the status
// bar directly beneath it.
TEST_F(WindowTest, clientAreaBelowMenu_isFixedAt624x361WithControlsInPlace) {
  TForm1& form = MakeForm();
  ShowActive(form);
  const int menu_height = form.menuBar()->height();
  EXPECT_GT(menu_height, 0);
  EXPECT_EQ(form.size(), QSize(624, menu_height + 361));
  EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "the user cannot resize it";
  EXPECT_EQ(form.centralWidget()->geometry(), QRect(0, menu_height, 624, 342));
  EXPECT_EQ(form.statusBar()->geometry(), QRect(0, menu_height + 342, 624, 19));

  struct Placement {
    const char* name;
    QWidget* widget;
    QRect geometry;
  };
  // Geometries are relative to each widget's parent. TabControl1 is 625 wide, one more than the
  // 624 client width.
  for (const Placement& p : {
           Placement{"TabControl1", form.TabControl1, {0, 0, 625, 313}},
           Placement{"RichEdit1", form.RichEdit1, {3, 5, 618, 305}},
           Placement{"TabControl2", form.TabControl2, {0, 312, 624, 30}},
           Placement{"SpeedButton1", form.SpeedButton1, {532, 5, 89, 22}},
           Placement{"SpeedButton2", form.SpeedButton2, {505, 5, 27, 22}},
           Placement{"Edit1", form.Edit1, {3, 5, 501, 21}},
       }) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(p.widget->geometry(), p.geometry);
    EXPECT_TRUE(p.widget->isVisible());
  }
  // The display sits inside TabControl1 and the input line inside TabControl2, which is why their
  // geometries above start near 0.
  EXPECT_EQ(form.RichEdit1->parentWidget(), form.TabControl1);
  EXPECT_EQ(form.Edit1->parentWidget(), form.TabControl2);
  EXPECT_EQ(form.StatusBar1->Panel(0)->width(), 150);
  // Panel 0 is 150 wide and the last panel takes the rest, about 624 - 150 = 474, hence the bound
  // of over 400.
  EXPECT_GT(form.StatusBar1->Panel(1)->width(), 400) << "the last panel reaches the right edge";
}

TEST_F(WindowTest, frameCaptionAndPlace_areThoseOfASmallFixedToolWindowInTheMiddle) {
  TForm1& form = MakeForm();
  EXPECT_EQ(form.windowTitle(), Q("Беседка v1.35"));
  const Qt::WindowFlags flags = form.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  // Close button only, with no minimise or maximise, yet not a Qt::Tool window.
  EXPECT_NE(form.windowType(), Qt::Tool) << "it stays in the task bar";

  // Centred is the whole frame, title bar included, on the desktop's free area.
  ShowActive(form);
  const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
  // The frame's top-left must equal the desktop's plus half the free space, with integer division.
  // A 1920x1040 area and a 640x420 frame give (640, 310).
  const auto centred = [&] {
    const QRect frame = form.frameGeometry();
    return frame.topLeft() == desktop.topLeft() + QPoint((desktop.width() - frame.width()) / 2,
                                                         (desktop.height() - frame.height()) / 2);
  };
  // Waits up to 2000 ms, since the window system may place the window some time after show().
  EXPECT_TRUE(QTest::qWaitFor(centred, 2000))
      << "frame " << form.frameGeometry().x() << "," << form.frameGeometry().y();
  // Frame and geometry differ, so the centring check above really measures the framed window,
  // title bar included.
  EXPECT_NE(form.frameGeometry(), form.geometry()) << "the platform gives the window a frame";
}

TEST_F(WindowTest, controls_haveTheirTextsHintsCursorsAndColours) {
  TForm1& form = MakeForm();
  EXPECT_EQ(form.SpeedButton1->text(), Q("Сказать"));
  EXPECT_EQ(form.SpeedButton2->text(), Q("<"));
  EXPECT_EQ(form.SpeedButton1->toolTip(),
            Q("Кнопка отправки текста (Альтернатива клавиша: <INSERT>)"));
  EXPECT_EQ(form.SpeedButton2->toolTip(), Q("Отмена"));
  EXPECT_EQ(form.Edit1->toolTip(), Q("Поле для ввода фразы пользователя"));
  EXPECT_EQ(form.RichEdit1->toolTip(), Q("Поле для отображения диалога"));
  EXPECT_EQ(form.StatusBar1->toolTip(), Q("Индикатор"));
  EXPECT_TRUE(form.TabControl1->toolTip().isEmpty());

  // Both buttons are flat and take no focus, so clicking them leaves the typing focus in the input
  // line.
  for (QToolButton* button : {form.SpeedButton1, form.SpeedButton2}) {
    EXPECT_TRUE(button->autoRaise()) << "flat";
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
  }
  // The display's cursor is checked on its viewport, the widget that lies over the text.
  EXPECT_EQ(form.RichEdit1->viewport()->cursor().shape(), Qt::ForbiddenCursor);
  EXPECT_EQ(form.TabControl2->cursor().shape(), Qt::ForbiddenCursor);
  EXPECT_EQ(form.StatusBar1->cursor().shape(), Qt::WhatsThisCursor);
  EXPECT_EQ(form.Edit1->cursor().shape(), Qt::IBeamCursor);

  const QColor silver(192, 192, 192);
  EXPECT_EQ(form.RichEdit1->Background(), silver);
  EXPECT_EQ(form.Edit1->palette().color(QPalette::Base), silver);
  EXPECT_EQ(form.WindowBackground(), silver);
  EXPECT_TRUE(form.RichEdit1->isReadOnly());
  EXPECT_EQ(form.RichEdit1->lineWrapMode(), QTextEdit::WidgetWidth);
  // The input line accepts at most 255 characters.
  EXPECT_EQ(form.Edit1->maxLength(), 255);
  EXPECT_TRUE(form.StatusBar1->PanelText(0).isEmpty());
  EXPECT_TRUE(form.StatusBar1->PanelText(1).isEmpty());
  EXPECT_FALSE(form.StatusBar1->isSizeGripEnabled());
}

// One line per item: depth, object name, caption ("-" for a separator).
void Walk(const QList<QAction*>& actions, int depth, QStringList& out) {
  for (QAction* action : actions) {
    out << QString(depth * 2, u' ') + action->objectName() + u' ' +
               (action->isSeparator() ? QStringLiteral("-") : action->text());
    if (action->menu() != nullptr) Walk(action->menu()->actions(), depth + 1, out);
  }
}

TEST_F(WindowTest, menuTree_hasEveryItemInDisplayOrderWithItsCaption) {
  TForm1& form = MakeForm();
  QStringList tree;
  Walk(form.menuBar()->actions(), 0, tree);
  // The raw string is split at newlines, one line per item in display order; its indents must
  // match Walk's two spaces per level.
  const QStringList expected = Q(R"(N1 Система
  N2 Новый диалог
  N3 -
  N4 Выход
N5 Настройки
  N6 Цвет фона 1
    Window1 Window
    N35 -
    N8 Чёрный
    N9 Белый
  N21 Цвет фона 2
    Window4 Window
    N16 -
    eal1 Teal
    Aqua1 Aqua
    Black2 Чёрный
    N30 Серый
    N32 Чуть ли не белый
    N24 Белый
    N18 Тёмно-жёлтый
    N25 Жёлтый
    N17 Светло-жёлтый
    N19 Тёмно-красный
    N26 Красный
    N22 Тёмно-синий
    Blue2 Синий
    N27 Светло-синий
    N20 Фиолетовый
    N28 Розовый
    N23 Тёмно зелёный
    N29 Зелёный
    N31 Светло-зелёный
  N15 -
  N7 Цвет шрифта
    User1 User
      Window2 Window
      N33 -
      Black1 Чёрный
      White1 Белый
      Yellow1 Жёлтый
      Red1 Красный
      Blue1 Синий
    Cpu1 Cpu
      Window3 Window
      N34 -
      N10 Чёрный
      N11 Белый
      N12 Жёлтый
      N13 Красный
      N14 Синий)")
                                   .split(u'\n');
  EXPECT_EQ(tree, expected);

  // The shortcuts are the window's own and are shown nowhere in the menu.
  for (QAction* item : form.findChildren<QAction*>()) {
    // No item carries a shortcut, so the menu shows none.
    EXPECT_TRUE(item->shortcut().isEmpty()) << item->objectName().toStdString();
  }
}

TEST_F(WindowTest, atCreation_onlyWindow1IsCheckedEverythingEnabledAndThreeTimersRun) {
  // Built directly rather than through MakeForm, so its timers are left as the constructor set
  // them and no upkeep tick has run yet.
  TForm1& form = *(form_ = std::make_unique<TForm1>(FormServices{&random_, &clock_, &reporter_}));
  QStringList checked;
  for (QAction* item : form.findChildren<QAction*>()) {
    if (item->isChecked()) checked << item->objectName();
  }
  EXPECT_EQ(checked, QStringList{QStringLiteral("Window1")});
  // Before any upkeep tick, Send, Undo and their menu items are all still enabled.
  for (QAction* item : {form.N3, form.N15}) EXPECT_TRUE(item->isEnabled());
  EXPECT_TRUE(form.SpeedButton1->isEnabled());
  EXPECT_TRUE(form.SpeedButton2->isEnabled());

  EXPECT_TRUE(form.Timer1->isActive());
  EXPECT_TRUE(form.Timer2->isActive());
  EXPECT_TRUE(form.Timer3->isActive());
  EXPECT_FALSE(form.Timer4->isActive());
  EXPECT_FALSE(form.Timer5->isActive());
  // Upkeep runs every 10 ms, and Timer2 fires once a second.
  EXPECT_EQ(form.Timer1->interval(), 10);
  EXPECT_EQ(form.Timer2->interval(), 1000);
  EXPECT_EQ(form.Tag, 0);
  EXPECT_EQ(form.conversation().state().UserColorCode, 2);
  EXPECT_EQ(form.conversation().state().CpuColorCode, 3);
  EXPECT_TRUE(reporter_.shown.isEmpty());
}

}  // namespace
}  // namespace besedka::ui::testing
