/*
 * Keeps the dialog's lines, each with the colour in force when it was added, and tells the
 * observer, if one is set, of each addition, removal and clear.
 */
#include "engine/dialog_display.h"

namespace besedka::engine {

void DialogDisplay::ApplyColorCode(ColorCode code) {
  if (ColorOfCode(code)) current_color_ = code;
}

void DialogDisplay::Add(std::string_view text) {
  // Like every line list, the display splits a text at CR LF pairs.
  constexpr std::string_view kLineEnd = "\r\n";
  while (true) {
    // Example: "a\r\nb" gives "a" then "b"; a trailing CR LF gives a final empty line, and npos in
    // substr takes the rest of the text.
    const std::size_t end = text.find(kLineEnd);
    lines_.push_back(DisplayLine{std::string(text.substr(0, end)), current_color_});
    if (observer_) observer_->LineAdded(lines_.back());
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + kLineEnd.size());
  }
}

void DialogDisplay::Delete(int index) {
  if (index < 0 || index >= GetCount()) return;
  lines_.erase(lines_.begin() + index);
  if (observer_) observer_->LineRemoved(index);
}

void DialogDisplay::Clear() {
  lines_.clear();
  if (observer_) observer_->Cleared();
}

const std::string& DialogDisplay::Get(int index) const {
  static const std::string kEmpty;
  if (index < 0 || index >= GetCount()) return kEmpty;
  return lines_[static_cast<std::size_t>(index)].text;
}

}  // namespace besedka::engine
