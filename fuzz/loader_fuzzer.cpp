// Feeds arbitrary bytes to the data-file loader, the RTF writer and the
// conversions to Unicode. Beyond "no crash, no hang, no unbounded
// allocation" it checks what must always hold:
// - the loader reads the same lines whether the content comes whole or in
//   pieces, and into a list that held other lines before (strings reused,
//   as every reload of the program does) as into an empty one;
// - loaded text is never longer than the content, and no line of plain text
//   holds a line break;
// - lines survive our writer and reader unchanged, also a line too long for
//   the writer's buffer;
// - Windows-1251 text survives UTF-8 and UTF-16 and back, and UTF-8 that
//   converts to Windows-1251 converts back to the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/cp1251.h"
#include "storage/line_reader.h"
#include "storage/rtf.h"

namespace {

using besedka::storage::LineReader;

void Check(bool condition) {
  if (!condition) std::abort();
}

// Longer than the writer's 1 MiB buffer holds at 6 bytes a character.
constexpr std::size_t kLongLine = 180 * 1024;

// Loads `content` into `lines` as LineList::LoadFromFile does: the size told
// first, read whole, the lines put into the strings already there.
void LoadInto(std::string_view content, std::vector<std::string>& lines) {
  LineReader reader;
  reader.Expect(content.size());
  reader.Feed(content, true);
  reader.FinishInto(lines);
}

// The start of the content read as Windows-1251 text, and as UTF-8 text to
// convert. The conversions go byte by byte without state beyond a character,
// so the first 512 bytes reach all they do: converting all of a large content
// cost a quarter of the time.
void CheckConversions(std::string_view content) {
  using namespace besedka::storage;
  content = content.substr(0, 512);
  Check(Utf8ToCp1251(Cp1251ToUtf8(content)) == content);
  Check(Utf16ToCp1251(Cp1251ToUtf16(content)) == content);
  EncodeError error;
  if (const auto bytes = Utf8ToCp1251(content, &error)) {
    Check(Cp1251ToUtf8(*bytes) == content);
  } else {
    Check(error.position < content.size());
  }
}

// One line of kLongLine bytes made of the content, without line breaks, as a
// line list holds it.
std::string LongLine(std::string_view content) {
  std::string line;
  line.reserve(kLongLine);
  while (line.size() < kLongLine) {
    line.append(content.substr(0, kLongLine - line.size()));
  }
  std::replace(line.begin(), line.end(), '\r', ' ');
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace besedka::storage;
  if (size < 2) return 0;
  // The first byte chooses the size of the pieces, the second where a first,
  // different load into the same list ends; the rest is the content. Pieces
  // grow with the content, so that it is cut at some 64 places, not at every
  // byte: each cut may fall inside a token, at a cost the fuzzer can afford.
  // One content in 1024, by its hash, is also written as a long line: that
  // costs a hundred times the rest, and the path it reaches is always the same.
  const std::string_view content(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::size_t piece = 1 + data[0] % 16 + content.size() / 64;
  const bool long_line = std::hash<std::string_view>{}(content) % 1024 == 0;
  const std::size_t first_end = content.empty() ? 0 : data[1] % (content.size() + 1);

  std::vector<std::string> loaded;
  LoadInto(content.substr(content.size() - first_end), loaded);
  LoadInto(content, loaded);
  std::size_t text_size = 0;
  for (const auto& line : loaded) text_size += line.size();
  Check(text_size <= content.size());
  Check(ReadLinesInPieces(content, piece) == loaded);

  // The content read both ways, whichever it is; the lines of both written in
  // one document read back the same.
  const bool rtf = IsRtf(content);
  std::vector<std::string> both = rtf ? SplitPlainText(content) : loaded;
  for (const auto& line : both) Check(line.find_first_of("\r\n") == std::string_view::npos);
  const auto rtf_lines = rtf ? loaded : ParseRtf(content);
  both.insert(both.end(), rtf_lines.begin(), rtf_lines.end());
  Check(ParseRtf(WriteRtf(both)) == both);
  CheckConversions(content);

  if (long_line && !content.empty()) {
    const std::vector<std::string> lines = {LongLine(content)};
    std::string written;
    WriteRtf(lines, [&written](std::string_view part) { written.append(part); });
    Check(ReadLinesInPieces(written, 4096) == lines);
  }
  return 0;
}
