#include "storage/rtf.h"

namespace besedka::storage {

bool IsRtf(std::string_view content) { return content.starts_with("{\\rtf"); }

std::vector<std::string> SplitPlainText(std::string_view content) {
  std::vector<std::string> lines;
  const char* p = content.data();
  const char* const end = p + content.size();
  while (p < end) {
    const char* stop = p;
    while (stop < end && *stop != '\r' && *stop != '\n') ++stop;
    lines.emplace_back(p, stop);
    if (stop == end) break;
    // CR LF is one line end; a lone CR or a lone LF is one too.
    p = stop + ((*stop == '\r' && stop + 1 < end && stop[1] == '\n') ? 2 : 1);
  }
  return lines;
}

std::vector<std::string> ReadLines(std::string_view content) {
  return IsRtf(content) ? ParseRtf(content) : SplitPlainText(content);
}

}  // namespace besedka::storage
