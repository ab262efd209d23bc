#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"

// Line texts are Windows-1251 bytes.
namespace besedka::engine {

/// A line of the dialog display with the colour it was written in: the code
/// in force when it was added (0 when no code had been applied yet, meaning
/// the display's own text colour).
struct DisplayLine {
  std::string text;
  ColorCode color = 0;
};

/// Told of every change of the display, so a window can render it.
class DisplayObserver {
 public:
  virtual ~DisplayObserver() = default;
  virtual void LineAdded(const DisplayLine& line) = 0;
  virtual void LineRemoved(int index) = 0;
  virtual void Cleared() = 0;
};

/// The visible dialog: the lines and the colour the next line is written in.
class DialogDisplay {
 public:
  /// Sets the colour of the lines added from now on; a code outside 1..6
  /// changes nothing, so the colour set last stays in force.
  void ApplyColorCode(ColorCode code);
  /// Appends `text` in the current colour; a CR LF pair inside it splits it
  /// into several lines, as in every line list.
  void Add(std::string_view text);
  /// Removes line `index`; no effect outside the list.
  void Delete(int index);
  void Clear();

  int GetCount() const { return static_cast<int>(lines_.size()); }
  /// Line `index`; the empty text outside the list.
  const std::string& Get(int index) const;
  const std::vector<DisplayLine>& lines() const { return lines_; }
  ColorCode current_color() const { return current_color_; }

  /// At most one observer; nullptr detaches it.
  void SetObserver(DisplayObserver* observer) { observer_ = observer; }

 private:
  std::vector<DisplayLine> lines_;
  ColorCode current_color_ = 0;
  DisplayObserver* observer_ = nullptr;
};

}  // namespace besedka::engine
