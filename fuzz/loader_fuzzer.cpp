// Feeds arbitrary bytes to the data-file loader. Beyond "no crash, no hang,
// no unbounded allocation" it checks what must always hold: the loader reads
// the same lines whether the content comes whole or in pieces, loaded text is
// never longer than the content, plain-text lines hold no line break, and the
// lines the RTF reader produced survive our own writer and reader unchanged.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "storage/line_reader.h"
#include "storage/rtf.h"

namespace {

using besedka::storage::LineReader;

void Check(bool condition) {
  if (!condition) std::abort();
}

// The reading loop of a line list, with a buffer of `piece` bytes that grows
// only when one token fills it.
std::vector<std::string> ReadInPieces(std::string_view content, std::size_t piece) {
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace besedka::storage;
  if (size == 0) return 0;
  // The first byte chooses the size of the pieces; the rest is the content.
  const std::size_t piece = 1 + data[0] % 16;
  const std::string_view content(reinterpret_cast<const char*>(data) + 1, size - 1);

  const auto loaded = ReadLines(content);
  std::size_t text_size = 0;
  for (const auto& line : loaded) text_size += line.size();
  Check(text_size <= content.size());
  Check(ReadInPieces(content, piece) == loaded);

  const auto plain = SplitPlainText(content);
  for (const auto& line : plain) Check(line.find_first_of("\r\n") == std::string_view::npos);

  const auto rtf_lines = ParseRtf(content);
  Check(ParseRtf(WriteRtf(rtf_lines)) == rtf_lines);
  Check(ParseRtf(WriteRtf(plain)) == plain);
  return 0;
}
