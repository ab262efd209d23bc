#include "storage/plain_text.h"

#include "storage/rtf.h"

namespace besedka::storage {

void PlainTextSplitter::Feed(std::string_view piece) {
  const char* p = piece.data();
  const char* const end = p + piece.size();
  if (after_cr_ && p < end) {
    if (*p == '\n') ++p;  // the LF of a CR LF cut in two
    after_cr_ = false;
  }
  while (p < end) {
    const char* stop = p;
    while (stop < end && *stop != '\r' && *stop != '\n') ++stop;
    if (stop == end) {
      partial_.append(p, end);
      return;
    }
    if (partial_.empty()) {
      lines_.emplace_back(p, stop);
    } else {
      partial_.append(p, stop);
      lines_.push_back(std::move(partial_));
      partial_.clear();
    }
    if (*stop == '\r' && stop + 1 == end) {
      after_cr_ = true;
      return;
    }
    p = stop + ((*stop == '\r' && stop[1] == '\n') ? 2 : 1);
  }
}

std::vector<std::string> PlainTextSplitter::Finish() {
  if (!partial_.empty()) lines_.push_back(std::move(partial_));
  partial_.clear();
  after_cr_ = false;
  return std::move(lines_);
}

std::vector<std::string> SplitPlainText(std::string_view content) {
  PlainTextSplitter splitter;
  splitter.Feed(content);
  return splitter.Finish();
}

}  // namespace besedka::storage
