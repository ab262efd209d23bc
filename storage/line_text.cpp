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
  const auto line_size = [this](std::size_t i) { return ends_[i] - (i == 0 ? 0 : ends_[i - 1]); };
  const auto line_start = [this, text](std::size_t i) {
    return text + (i == 0 ? 0 : ends_[i - 1]);
  };
  const auto reused = [&](std::size_t i) { return i < old_count && Fits(lines[i], line_size(i)); };

  // All that may fail comes first, while `lines` is untouched: new strings
  // for the lines that fit no string in their place, in a new vector when the
  // list has no room for them all (a first load), else aside.
  std::vector<std::string> fresh;
  if (count > lines.capacity()) {
    fresh.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      if (!reused(i)) fresh[i] = MakeLine(line_start(i), line_size(i));
    }
  } else {
    std::size_t needed = 0;
    for (std::size_t i = 0; i < count; ++i) needed += reused(i) ? 0 : 1;
    fresh.reserve(needed);
    for (std::size_t i = 0; i < count; ++i) {
      if (!reused(i)) fresh.push_back(MakeLine(line_start(i), line_size(i)));
    }
  }

  // From here on nothing allocates: a reused string gets a line no longer
  // than its capacity, every other place a string made above. Whether a
  // place is reused is decided before its string changes.
  if (count > lines.capacity()) {
    for (std::size_t i = 0; i < std::min(count, old_count); ++i) {
      if (reused(i)) {
        fresh[i] = std::move(lines[i]);
        fresh[i].assign(line_start(i), line_size(i));
      }
    }
    lines.swap(fresh);
  } else {
    auto next_fresh = fresh.begin();
    for (std::size_t i = 0; i < std::min(count, old_count); ++i) {
      if (reused(i)) {
        lines[i].assign(line_start(i), line_size(i));
      } else {
        lines[i].swap(*next_fresh++);  // a move would keep a large buffer for a short line
      }
    }
    lines.resize(count);  // within capacity: drops or adds empty strings only
    for (std::size_t i = old_count; i < count; ++i) lines[i] = std::move(*next_fresh++);
  }
  Clear();
}

}  // namespace besedka::storage
