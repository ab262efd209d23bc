#include "storage/line_list.h"

#include <new>

#include "storage/file_error.h"
#include "storage/file_io.h"
#include "storage/line_reader.h"
#include "storage/rtf.h"

namespace besedka::storage {

// The file is read in pieces through one buffer of a quarter megabyte (fewer
// reads than smaller pieces, still in the processor's cache): the RTF of a
// large phrase base is never held whole. The lines replace the old ones in
// their strings, so that loading a file into a list that holds it already
// (as a turn does) allocates nothing for them.
void LineList::LoadFromFile(std::string_view name) {
  constexpr std::size_t kPiece = 256 * 1024;
  InputFile file(name);
  try {
    LineReader reader;
    reader.Expect(static_cast<std::size_t>(file.size()));
    reader.FeedAll([&file](char* into, std::size_t room) { return file.Read(into, room); }, kPiece);
    reader.FinishInto(lines_);
  } catch (const std::bad_alloc&) {
    throw FileError::LoadStream();
  }
}

void LineList::SaveToFile(std::string_view name) const {
  OutputFile file(name);
  try {
    WriteRtf(lines_, [&file](std::string_view piece) { file.Write(piece); });
  } catch (const std::bad_alloc&) {
    throw FileError::SaveStream();
  }
  file.Commit();
}

const std::string& LineList::Get(int index) const {
  static const std::string kEmpty;
  if (index < 0 || index >= GetCount()) return kEmpty;
  return lines_[static_cast<std::size_t>(index)];
}

void LineList::Add(std::string_view text) {
  for (;;) {
    const std::size_t pair = text.find("\r\n");
    if (pair == std::string_view::npos) break;
    lines_.emplace_back(text.substr(0, pair));
    text.remove_prefix(pair + 2);
  }
  lines_.emplace_back(text);
}

void LineList::Delete(int index) {
  if (index < 0 || index >= GetCount()) return;
  lines_.erase(lines_.begin() + index);
}

std::string LineList::GetTextStr() const {
  std::size_t size = 0;
  for (const auto& line : lines_) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const auto& line : lines_) {
    text.append(line);
    text.append("\r\n");
  }
  return text;
}

}  // namespace besedka::storage
