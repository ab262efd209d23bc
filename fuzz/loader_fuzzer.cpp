// Feeds arbitrary bytes to the data-file loader. Beyond "no crash, no hang,
// no unbounded allocation" it checks what must always hold: loaded lines hold
// no line break from plain text, and whatever lines the RTF reader produced
// survive our own writer and reader unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "storage/rtf.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace besedka::storage;
  const std::string_view content(reinterpret_cast<const char*>(data), size);

  const auto loaded = ReadLines(content);
  std::size_t text_size = 0;
  for (const auto& line : loaded) text_size += line.size();
  Check(text_size <= content.size());

  const auto plain = SplitPlainText(content);
  for (const auto& line : plain) Check(line.find_first_of("\r\n") == std::string_view::npos);

  const auto rtf_lines = ParseRtf(content);
  Check(ParseRtf(WriteRtf(rtf_lines)) == rtf_lines);
  Check(ParseRtf(WriteRtf(plain)) == plain);
  return 0;
}
