#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "storage/plain_text.h"
#include "storage/rtf_parser.h"

// Lines are Windows-1251 bytes.
namespace besedka::storage {

/// The lines of a data file's content given in pieces, as a file is read:
/// RTF when the content starts with the RTF signature, plain text otherwise.
class LineReader {
 public:
  /// Reads `piece` and returns how many of its bytes it used; the caller
  /// presents the rest again, followed by more content. With `last`, the
  /// piece ends the content and is used whole.
  std::size_t Feed(std::string_view piece, bool last);

  /// Feeds the whole content, taken from `read(into, room)` (which returns
  /// how many bytes it put there, 0 at the end), through one buffer of
  /// `piece` bytes that grows only when a single token fills it.
  template <typename Read>
  void FeedAll(Read&& read, std::size_t piece) {
    // No bigger than the content expected (and its end): filling a whole
    // piece with zeros would cost a small file's load more than reading it.
    constexpr std::size_t kSmallest = 4096;
    if (expected_ > 0) piece = std::min(piece, std::max(kSmallest, expected_ + 1));
    std::vector<char> buffer(piece);
    std::size_t held = 0;
    for (;;) {
      const std::size_t got = read(buffer.data() + held, buffer.size() - held);
      held += got;
      const bool last = got == 0;
      const std::size_t used = Feed({buffer.data(), held}, last);
      assert(used <= held);
      if (last) break;
      // A token cut by the end of the buffer moves to its front.
      std::memmove(buffer.data(), buffer.data() + used, held - used);
      held -= used;
      if (held == buffer.size()) buffer.resize(buffer.size() * 2);
    }
  }

  /// Makes room at once for the text of content of `size` bytes.
  void Expect(std::size_t size) { expected_ = size; }

  /// The most text (see TextSize) the lines may hold; beyond it TooLarge
  /// turns true and the rest of the content is not read. Unlimited unless
  /// set.
  void Limit(std::uint64_t max_text) { max_text_ = max_text; }

  /// Whether the text read has passed the limit, or plain text is expected
  /// that must pass it (its text is never smaller than its bytes).
  bool TooLarge() const { return too_large_; }

  /// Whether the content is an RTF document that ends before its own group
  /// closes: cut short, so that text it held is missing.
  bool Damaged() const { return form_ == Form::kRtf && !rtf_.complete(); }

  std::vector<std::string> Finish();

  /// Hands the lines read so far to `line(std::string_view)` and drops them;
  /// with `last`, after the content's last piece, the final line too. Called
  /// between pieces, it lets lines go on as a file is read.
  template <typename Line>
  void TakeLines(Line&& line, bool last) {
    if (form_ == Form::kRtf) rtf_.TakeLines(line, last);
    if (form_ == Form::kPlain) plain_.TakeLines(line, last);
  }

  /// The same lines put into `lines`, reusing the strings there; when memory
  /// runs out, `lines` stays as it was and std::bad_alloc is thrown.
  void FinishInto(std::vector<std::string>& lines);

 private:
  enum class Form { kUnknown, kRtf, kPlain };
  Form form_ = Form::kUnknown;
  RtfParser rtf_;
  PlainTextSplitter plain_;
  std::size_t expected_ = 0;
  std::uint64_t max_text_ = UINT64_MAX;
  bool too_large_ = false;
};

/// The lines of `content` handed to a LineReader `piece` bytes at a time,
/// as a file is read: the same lines as the content read whole.
inline std::vector<std::string> ReadLinesInPieces(std::string_view content, std::size_t piece) {
  LineReader reader;
  reader.FeedAll(
      [&content](char* into, std::size_t room) {
        const std::size_t got = std::min(room, content.size());
        std::memcpy(into, content.data(), got);
        content.remove_prefix(got);
        return got;
      },
      piece);
  return reader.Finish();
}

}  // namespace besedka::storage
