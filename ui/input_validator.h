#pragma once

#include <QValidator>

namespace besedka::ui {

/// Lets into the input line only text the data files can hold: characters
/// of Windows-1251, without control characters (a line break inside a phrase
/// would split it into two lines of a file). Typed or pasted text with any
/// other character is refused as a whole.
class Cp1251Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;

  static bool CanHold(const QString& text);
};

}  // namespace besedka::ui
