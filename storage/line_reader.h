#pragma once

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

  /// Makes room at once for the text of content of `size` bytes.
  void Expect(std::size_t size) { expected_ = size; }

  std::vector<std::string> Finish();

  /// The same lines put into `lines`, reusing the strings there; when memory
  /// runs out, `lines` stays as it was and std::bad_alloc is thrown.
  void FinishInto(std::vector<std::string>& lines);

 private:
  enum class Form { kUnknown, kRtf, kPlain };
  Form form_ = Form::kUnknown;
  RtfParser rtf_;
  PlainTextSplitter plain_;
  std::size_t expected_ = 0;
};

}  // namespace besedka::storage
