#include "storage/line_list.h"

#include <new>

#include "storage/file_error.h"
#include "storage/file_io.h"
#include "storage/rtf.h"

namespace besedka::storage {

void LineList::LoadFromFile(std::string_view name) {
  const std::string content = ReadWholeFile(name);
  try {
    lines_ = ReadLines(content);
  } catch (const std::bad_alloc&) {
    throw FileError::LoadStream();
  }
}

void LineList::SaveToFile(std::string_view name) const {
  std::string content;
  try {
    content = WriteRtf(lines_);
  } catch (const std::bad_alloc&) {
    throw FileError::SaveStream();
  }
  WriteWholeFile(name, content);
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
