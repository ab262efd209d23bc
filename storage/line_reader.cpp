/*
 * Decides from the first piece whether content is RTF or plain text, then hands every piece to
 * RtfParser or PlainTextSplitter, checking the text read against the limit after each.
 */
#include "storage/line_reader.h"

#include <algorithm>

#include "storage/rtf.h"

namespace besedka::storage {
namespace {

constexpr std::string_view kRtfSignature = "{\\rtf";

}  // namespace

bool IsRtf(std::string_view content) { return content.starts_with(kRtfSignature); }

std::size_t LineReader::Feed(std::string_view piece, bool last) {
  if (too_large_) return piece.size();
  if (form_ == Form::kUnknown) {
    // Until five bytes, the length of "{\rtf", have arrived, none are used and FeedAll presents
    // them again with more; a shorter last piece, such as "{\rt", is judged as it is and read as
    // plain.
    if (piece.size() < kRtfSignature.size() && !last) return 0;  // too soon to tell
    form_ = IsRtf(piece) ? Form::kRtf : Form::kPlain;
    if (form_ == Form::kRtf) {
      // The text of RTF is never larger than the RTF.
      rtf_.Expect(static_cast<std::size_t>(std::min<std::uint64_t>(expected_, max_text_)));
    } else if (expected_ > max_text_) {
      too_large_ = true;
      return piece.size();
    } else {
      plain_.Expect(expected_);
    }
  }
  std::size_t used = piece.size();
  if (form_ == Form::kRtf) {
    // RTF may use less than the piece, leaving a token cut at its end for the next call.
    used = rtf_.Feed(piece, last);
    too_large_ = rtf_.TextSize() > max_text_;
  } else {
    plain_.Feed(piece);
    too_large_ = plain_.TextSize() > max_text_;
  }
  return used;
}

std::vector<std::string> LineReader::Finish() {
  if (form_ == Form::kRtf) return rtf_.Finish();
  return plain_.Finish();
}

void LineReader::FinishInto(std::vector<std::string>& lines) {
  if (form_ == Form::kRtf) {
    rtf_.FinishInto(lines);
  } else {
    plain_.FinishInto(lines);
  }
}

// The whole content goes in as one last piece, so it is used whole.
std::vector<std::string> ReadLines(std::string_view content) {
  LineReader reader;
  reader.Feed(content, true);
  return reader.Finish();
}

}  // namespace besedka::storage
