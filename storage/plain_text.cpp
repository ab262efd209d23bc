/*
 * Turns plain text into lines and back: the splitter copies each piece into a LineText, ending a
 * line at CR, LF or CR LF and carrying a trailing CR into the next piece; WritePlainText ends each
 * line with CR LF, and PlainTextHolds checks the lines would read back unchanged.
 */
#include "storage/plain_text.h"

#include <cstring>

#include "storage/rtf.h"

namespace besedka::storage {

void PlainTextSplitter::Feed(std::string_view piece) {
  // A byte read gives at most one byte written, so the raw copies below stay within this room.
  text_.Reserve(piece.size());
  const char* p = piece.data();
  const char* const end = p + piece.size();
  if (after_cr_ && p < end) {
    if (*p == '\n') ++p;  // the LF of a CR LF cut in two
    after_cr_ = false;
  }
  char* write = text_.end();
  while (p < end) {
    const char* stop = p;
    while (stop < end && *stop != '\r' && *stop != '\n') ++stop;
    std::memcpy(write, p, static_cast<std::size_t>(stop - p));
    write += stop - p;
    if (stop == end) break;
    text_.EndLine(write);
    if (*stop == '\r' && stop + 1 == end) {
      after_cr_ = true;
      break;
    }
    // A CR at the piece's end returned above, so stop[1] is in range here.
    p = stop + ((*stop == '\r' && stop[1] == '\n') ? 2 : 1);
  }
  text_.SetEnd(write);
}

std::vector<std::string> PlainTextSplitter::Finish() {
  after_cr_ = false;
  return text_.Take();
}

void PlainTextSplitter::FinishInto(std::vector<std::string>& lines) {
  text_.MoveInto(lines);
  after_cr_ = false;
}

std::vector<std::string> SplitPlainText(std::string_view content) {
  PlainTextSplitter splitter;
  splitter.Feed(content);
  return splitter.Finish();
}

std::string WritePlainText(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

bool PlainTextHolds(const std::vector<std::string>& lines) {
  if (!lines.empty() && IsRtf(lines.front())) return false;
  for (const std::string& line : lines) {
    if (line.find_first_of("\r\n") != std::string::npos) return false;
  }
  return true;
}

}  // namespace besedka::storage
