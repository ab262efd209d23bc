#include "storage/line_list.h"

#include <cerrno>
#include <new>
#include <string>

#include "storage/file_error.h"
#include "storage/file_io.h"
#include "storage/line_reader.h"
#include "storage/rtf.h"

namespace besedka::storage {

void LineList::LoadFromFile(std::string_view name, std::uint64_t max_text) {
  Load(name, max_text, false);
}

bool LineList::LoadReadableFromFile(std::string_view name, std::uint64_t max_text) {
  return Load(name, max_text, true);
}

// The file is read in pieces through one buffer of a quarter megabyte (fewer
// reads than smaller pieces, still in the processor's cache): the RTF of a
// large phrase base is never held whole. The limit is checked after every
// piece, so an oversized file is refused having read little more than the
// limit. The lines replace the old ones in their strings, so that loading a
// file into a list that holds it already (as a turn does) allocates nothing
// for them.
bool LineList::Load(std::string_view name, std::uint64_t max_text, bool take_damaged) {
  constexpr std::size_t kPiece = 256 * 1024;
  InputFile file(name);
  LineReader reader;
  const auto check_size = [&] {
    if (!reader.TooLarge()) return;
    throw FileError::LoadStream(FileDetail(name, "the text is too large for a list (more than " +
                                                     std::to_string(max_text) + " characters)"));
  };
  try {
    reader.Limit(max_text);
    reader.Expect(static_cast<std::size_t>(file.size()));
    reader.FeedAll(
        [&](char* into, std::size_t room) {
          check_size();
          return file.Read(into, room);
        },
        kPiece);
    check_size();
    const bool whole = !reader.Damaged();
    // A damaged file is never loaded for use: its next save would make the
    // loss of what it was cut off from final.
    if (!whole && !take_damaged) throw FileError::Damaged(name);
    reader.FinishInto(lines_);
    return whole;
  } catch (const std::bad_alloc&) {
    throw FileError::LoadStream(FileDetail(name, SystemReason(ENOMEM)));
  }
}

void LineList::SaveToFile(std::string_view name, std::uint64_t max_text) const {
  const std::uint64_t size = TextSize();
  if (size > max_text) {
    throw FileError::SaveStream(
        FileDetail(name, "the list is too large to be loaded again (" + std::to_string(size) +
                             " characters of text, at most " + std::to_string(max_text) + ")"));
  }
  OutputFile file(name);
  try {
    WriteRtf(lines_, [&file](std::string_view piece) { file.Write(piece); });
  } catch (const std::bad_alloc&) {
    throw FileError::SaveStream(FileDetail(name, SystemReason(ENOMEM)));
  }
  file.Commit();
}

std::uint64_t LineList::TextSize() const {
  std::uint64_t size = 0;
  for (const auto& line : lines_) size += line.size() + 2;
  return size;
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
  std::string text;
  text.reserve(static_cast<std::size_t>(TextSize()));
  for (const auto& line : lines_) {
    text.append(line);
    text.append("\r\n");
  }
  return text;
}

}  // namespace besedka::storage
