#include "storage/line_text.h"

#include <algorithm>
#include <cstring>

namespace besedka::storage {
namespace {

// Whether a string already in a list can take a line of `size` bytes: it has
// the room, and not so much more that keeping it would waste memory.
bool Fits(const std::string& line, std::size_t size) {
  return size <= line.capacity() && line.capacity() <= 2 * size + 64;
}

// A new string for a line, with the room the heap gives its block anyway, so
// that a slightly longer line loaded later still fits it.
std::string MakeLine(const char* data, std::size_t size) {
  std::string line;
  if (size > 15) line.reserve(((size + 8) | 15) - 8);
  line.assign(data, size);
  return line;
}

}  // namespace

void LineText::Reserve(std::size_t bytes) {
  if (capacity_ - size_ >= bytes) return;
  const std::size_t capacity = std::max(capacity_ * 2, size_ + bytes);
  std::unique_ptr<char[]> bigger(new char[capacity]);
  if (size_ > 0) std::memcpy(bigger.get(), text_.get(), size_);
  text_ = std::move(bigger);
  capacity_ = capacity;
}

void LineText::CloseOpenLine() {
  if (HasOpenLine()) ends_.push_back(size_);
}

void LineText::Clear() {
  size_ = 0;
  ends_.clear();
}

std::vector<std::string> LineText::Take() {
  CloseOpenLine();
  std::vector<std::string> lines;
  lines.reserve(ends_.size());
  std::size_t start = 0;
  for (const std::size_t end : ends_) {
    lines.emplace_back(text_.get() + start, end - start);
    start = end;
  }
  Clear();
  return lines;
}

void LineText::MoveInto(std::vector<std::string>& lines) {
  CloseOpenLine();
  const std::size_t count = ends_.size();
  const std::size_t old_count = lines.size();
  const char* const text = text_.get();
  const auto reused = [&](std::size_t i, std::size_t size) {
    return i < old_count && Fits(lines[i], size);
  };

  // All that may fail comes first, while `lines` is untouched: a larger
  // vector when the list has no room, and new strings for the lines that fit
  // no string in their place.
  std::vector<std::string> grown;
  if (count > lines.capacity()) grown.reserve(count);
  std::size_t needed = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!reused(i, ends_[i] - start)) ++needed;
    start = ends_[i];
  }
  std::vector<std::string> fresh;
  fresh.reserve(needed);
  start = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!reused(i, ends_[i] - start)) fresh.push_back(MakeLine(text + start, ends_[i] - start));
    start = ends_[i];
  }

  // From here on nothing allocates: a reused string gets a line no longer
  // than its capacity, every other place a string made above.
  auto next_fresh = fresh.begin();
  start = 0;
  if (count > lines.capacity()) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t size = ends_[i] - start;
      if (reused(i, size)) {
        grown.push_back(std::move(lines[i]));
        grown.back().assign(text + start, size);
      } else {
        grown.push_back(std::move(*next_fresh++));
      }
      start = ends_[i];
    }
    lines.swap(grown);
  } else {
    // Places past the old end exist only after the resize.
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t size = ends_[i] - start;
      if (!reused(i, size)) {
        if (i < old_count) lines[i] = std::move(*next_fresh++);
      } else {
        lines[i].assign(text + start, size);
      }
      start = ends_[i];
    }
    lines.resize(count);  // within capacity: drops or adds empty strings only
    for (std::size_t i = old_count; i < count; ++i) lines[i] = std::move(*next_fresh++);
  }
  Clear();
}

}  // namespace besedka::storage
