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

void Check(bool condition) {
  if (!condition) std::abort();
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
  Check(ReadLinesInPieces(content, piece) == loaded);

  const auto plain = SplitPlainText(content);
  for (const auto& line : plain) Check(line.find_first_of("\r\n") == std::string_view::npos);

  const auto rtf_lines = ParseRtf(content);
  Check(ParseRtf(WriteRtf(rtf_lines)) == rtf_lines);
  Check(ParseRtf(WriteRtf(plain)) == plain);
  return 0;
}
