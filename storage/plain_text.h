#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "storage/line_text.h"

namespace besedka::storage {

/// Splits plain text given whole or in pieces into lines: CR LF, a lone LF
/// and a lone CR each end a line (also when a piece ends between CR and LF);
/// a final line end does not start a further line.
class PlainTextSplitter {
 public:
  void Feed(std::string_view piece);
  /// Makes room at once for content of `size` bytes.
  void Expect(std::size_t size) { text_.Reserve(size); }
  /// The text read so far, counted as LineText::TextSize counts it.
  std::uint64_t TextSize() const { return text_.TextSize(); }
  std::vector<std::string> Finish();
  /// Hands the lines split so far to `line(std::string_view)` (see
  /// LineText::TakeLines); with `last`, after the content's last piece.
  template <typename Line>
  void TakeLines(Line&& line, bool last) {
    text_.TakeLines(line, last);
  }
  /// The same lines put into `lines`, reusing the strings there (see
  /// LineText::MoveInto).
  void FinishInto(std::vector<std::string>& lines);

 private:
  LineText text_;
  bool after_cr_ = false;
};

/// The lines as plain text, each followed by CR LF: how a data file that
/// was never saved by the program is kept when a tool changes it.
std::string WritePlainText(const std::vector<std::string>& lines);

/// True when plain text gives the lines back on loading: no line holds a CR
/// or an LF, and the text does not begin with the RTF signature.
bool PlainTextHolds(const std::vector<std::string>& lines);

}  // namespace besedka::storage
