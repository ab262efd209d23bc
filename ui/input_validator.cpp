/*
 * Accepts the text only if every character is non-control, not a surrogate half and has a
 * Windows-1251 byte; otherwise the whole edit is refused.
 */
#include "ui/input_validator.h"

#include "storage/cp1251.h"

namespace besedka::ui {

bool Cp1251Validator::CanHold(const QString& text) {
  for (const QChar c : text) {
    if (c.isSurrogate() || c.unicode() < 0x20) return false;
    if (!storage::UnicodeToCp1251(c.unicode())) return false;
  }
  return true;
}

QValidator::State Cp1251Validator::validate(QString& input, int& /*pos*/) const {
  return CanHold(input) ? Acceptable : Invalid;
}

}  // namespace besedka::ui
