#include "ui/display_view.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include "engine/color.h"
#include "storage/cp1251.h"

namespace besedka::ui {

DisplayView::DisplayView(QWidget* parent) : QTextEdit(parent) {
  setReadOnly(true);
  setAcceptRichText(false);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setUndoRedoEnabled(false);
}

void DisplayView::LineAdded(const engine::DisplayLine& line) {
  QTextCharFormat format;  // no foreground of its own: the palette's text colour
  if (const auto rgb = engine::ColorOfCode(line.color)) {
    format.setForeground(QColor(rgb->r, rgb->g, rgb->b));
  }
  // A cursor of our own, so whatever the user selected in the display has no
  // say in where the line goes or how it is coloured.
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  if (line_count_ > 0) {
    cursor.insertBlock(QTextBlockFormat(), format);
  } else {
    cursor.setBlockCharFormat(format);
  }
  cursor.insertText(QString::fromStdU16String(storage::Cp1251ToUtf16(line.text)), format);
  ++line_count_;
  ShowNewest();
}

void DisplayView::LineRemoved(int index) {
  if (index < 0 || index >= line_count_) return;
  if (line_count_ == 1) {
    Cleared();
    return;
  }
  QTextCursor cursor(document());
  if (index > 0) {
    // From the end of the line before it, so its paragraph break goes too.
    cursor.setPosition(document()->findBlockByNumber(index - 1).position() +
                       document()->findBlockByNumber(index - 1).length() - 1);
    const QTextBlock block = document()->findBlockByNumber(index);
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
  } else {
    cursor.setPosition(document()->findBlockByNumber(1).position(), QTextCursor::KeepAnchor);
  }
  cursor.removeSelectedText();
  --line_count_;
  ShowNewest();
}

void DisplayView::Cleared() {
  clear();
  line_count_ = 0;
}

void DisplayView::SetBackground(const QColor& color) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, color);
  setPalette(palette);
}

QColor DisplayView::Background() const { return palette().color(QPalette::Base); }

void DisplayView::ShowNewest() {
  moveCursor(QTextCursor::End);
  ensureCursorVisible();
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

}  // namespace besedka::ui
