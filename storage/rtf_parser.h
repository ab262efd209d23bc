#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "storage/line_text.h"

// Lines are Windows-1251 bytes.
namespace besedka::storage {

/// Reads the plain text of an RTF document given whole or in pieces (a file
/// read chunk by chunk). Group states live on an explicit stack, so nesting
/// of any depth costs memory in proportion to the state changes, never
/// call-stack depth; no input makes it fail, hang or allocate beyond the
/// size of its input.
class RtfParser {
 public:
  RtfParser();
  ~RtfParser();
  RtfParser(const RtfParser&) = delete;
  RtfParser& operator=(const RtfParser&) = delete;

  /// Reads `piece` and returns how many of its bytes it used. A token cut by
  /// the end of the piece is left unused: the caller presents it again at
  /// the front of the next piece. With `last`, the piece ends the content
  /// and is used whole.
  std::size_t Feed(std::string_view piece, bool last);

  /// Makes room at once for the text of content of `size` bytes, for a
  /// caller who knows it.
  void Expect(std::size_t size);

  /// Hands the lines read so far to `line(std::string_view)` (see
  /// LineText::TakeLines); with `last`, after the content's last piece.
  template <typename Line>
  void TakeLines(Line&& line, bool last) {
    text_.SetEnd(write_);
    text_.TakeLines(line, last);
    write_ = text_.end();
  }

  /// Whether the document's own group has closed: a document that ends
  /// before that was cut short (or never finished), and what followed in it
  /// is lost.
  bool complete() const { return done_; }

  /// The text read so far, counted as LineText::TextSize counts it.
  std::uint64_t TextSize() const { return text_.TextSize(); }

  /// The lines read; a last line without a paragraph mark counts when it
  /// holds text.
  std::vector<std::string> Finish();

  /// The same lines put into `lines`, reusing the strings there (see
  /// LineText::MoveInto).
  void FinishInto(std::vector<std::string>& lines);

 private:
  struct GroupState {
    std::uint8_t uc = 1;  // fallback characters after \uN
    bool skip = false;    // a destination without text
    bool operator==(const GroupState&) const = default;
  };
  struct Run {
    GroupState state;
    std::uint32_t count;
  };

  void Parse();
  void PlainRun();
  void Text();
  void Control();
  void ControlSymbol(char symbol);
  void ControlWord(std::string_view name, bool has_param, std::int64_t param);
  void Unicode(std::int64_t n);
  void OpenGroup();
  void CloseGroup();
  bool SwallowedAsFallback();
  void Emit(unsigned char byte);
  void EndLine();

  const char* p_ = nullptr;
  const char* end_ = nullptr;
  bool last_ = false;
  bool cut_ = false;       // a token reaches past the piece
  bool done_ = false;      // the document's own group has closed
  bool after_cr_ = false;  // the last text was an escaped CR: an LF joins it
  GroupState state_;
  std::vector<Run> saved_;      // states of the enclosing groups, run-length coded
  int skip_chars_ = 0;          // fallback characters still to skip
  std::uint64_t bin_left_ = 0;  // bytes of \bin data still to skip
  // The text read. A token gives at most one byte per byte it takes up, so
  // room for the piece's size is made before each piece; write_ is where the
  // next byte goes.
  LineText text_;
  char* write_ = nullptr;
};

}  // namespace besedka::storage
