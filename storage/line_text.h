#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Lines are Windows-1251 bytes.
namespace besedka::storage {

/// The lines a reader has found, held back to back in one buffer with the
/// offset where each ends. Collecting them so costs no allocation per line;
/// the strings are made once at the end, and a list that already holds lines
/// keeps their storage (loading the same file again allocates nothing).
class LineText {
 public:
  LineText() = default;
  LineText(const LineText&) = delete;
  LineText& operator=(const LineText&) = delete;

  /// Makes room for `bytes` more bytes after the end of the text; the
  /// pointer from end() is invalid afterwards.
  void Reserve(std::size_t bytes);

  /// Where the next byte goes. Bytes written there count once passed to
  /// SetEnd or EndLine.
  char* end() { return text_.get() + size_; }
  void SetEnd(char* end) { size_ = static_cast<std::size_t>(end - text_.get()); }

  /// Ends a line at `end`.
  void EndLine(char* end) {
    SetEnd(end);
    ends_.push_back(size_);
  }

  /// True when text follows the last line end.
  bool HasOpenLine() const { return size_ != (ends_.empty() ? 0 : ends_.back()); }

  /// Hands each line ended so far to `line(std::string_view)` and drops it;
  /// with `last`, an open line counts as ended, else it stays, moved to the
  /// front. For a reader that passes lines on while the file is read, so
  /// that it never holds more than a piece. end() is invalid afterwards.
  template <typename Line>
  void TakeLines(Line&& line, bool last) {
    if (last) CloseOpenLine();
    std::size_t start = 0;
    for (const std::size_t end : ends_) {
      line(std::string_view(text_.get() + start, end - start));
      start = end;
    }
    ends_.clear();
    if (start == 0) return;
    size_ -= start;
    std::memmove(text_.get(), text_.get() + start, size_);
  }

  /// The characters of the lines as a list holds them: their bytes and a CR
  /// LF after each (an open line counts).
  std::uint64_t TextSize() const {
    const std::size_t lines = ends_.size() + (HasOpenLine() ? 1 : 0);
    return std::uint64_t{size_} + 2 * std::uint64_t{lines};
  }

  /// The lines as strings (an open line counts); the text is emptied.
  std::vector<std::string> Take();

  /// Replaces `lines` with the lines (an open line counts), reusing the
  /// storage of the strings already there where a line fits it. Either
  /// `lines` is replaced whole or, when memory runs out, it is left as it was
  /// and std::bad_alloc is thrown. The text is emptied.
  void MoveInto(std::vector<std::string>& lines);

 private:
  void CloseOpenLine();
  void Clear();

  std::unique_ptr<char[]> text_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::vector<std::size_t> ends_;
};

}  // namespace besedka::storage
