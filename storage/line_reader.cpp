#include "storage/line_reader.h"

#include "storage/rtf.h"

namespace besedka::storage {
namespace {

constexpr std::string_view kRtfSignature = "{\\rtf";

}  // namespace

bool IsRtf(std::string_view content) { return content.starts_with(kRtfSignature); }

std::size_t LineReader::Feed(std::string_view piece, bool last) {
  if (form_ == Form::kUnknown) {
    if (piece.size() < kRtfSignature.size() && !last) return 0;  // too soon to tell
    form_ = IsRtf(piece) ? Form::kRtf : Form::kPlain;
    if (form_ == Form::kRtf) {
      rtf_.Expect(expected_);
    } else {
      plain_.Expect(expected_);
    }
  }
  if (form_ == Form::kRtf) return rtf_.Feed(piece, last);
  plain_.Feed(piece);
  return piece.size();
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

std::vector<std::string> ReadLines(std::string_view content) {
  LineReader reader;
  reader.Feed(content, true);
  return reader.Finish();
}

}  // namespace besedka::storage
