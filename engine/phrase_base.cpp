#include "engine/phrase_base.h"

#include <algorithm>
#include <cassert>

#include "engine/pair_filter.h"
#include "engine/text.h"

namespace besedka::engine {
namespace {

constexpr char kSeparator = '^';
constexpr char kAnswerEnd = ';';

// Index of the separator; never 0, so a key has at least one character.
std::size_t SeparatorOf(std::string_view line) {
  return line.size() < 2 ? std::string_view::npos : line.find(kSeparator, 1);
}

}  // namespace

std::optional<std::string_view> KeyOf(std::string_view line) {
  const std::size_t separator = SeparatorOf(line);
  if (separator == std::string_view::npos) return std::nullopt;
  return line.substr(0, separator);
}

bool HasAnswers(std::string_view line) {
  const std::size_t separator = SeparatorOf(line);
  return separator != std::string_view::npos && separator + 1 < line.size();
}

int FindAnsweringLine(const storage::LineList& base, std::string_view input_upper) {
  const PairFilter filter(input_upper);
  const std::vector<std::string>& lines = base.lines();
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const std::string_view line = lines[n];
    // A key of two or more characters starts with its first two; most keys
    // are ruled out by them before the separator is looked for.
    if (line.size() < 2 || (line[1] != kSeparator && !filter.HasPair(line[0], line[1]))) continue;
    const std::size_t separator = SeparatorOf(line);
    if (separator == std::string_view::npos || separator + 1 == line.size()) continue;
    const std::string_view key = line.substr(0, separator);
    if (filter.MayOccur(key) && FindFragment(key, input_upper)) return static_cast<int>(n);
  }
  return -1;
}

int FindKeyLine(const storage::LineList& base, std::string_view key) {
  // A line's key is `key` exactly when the line starts with it and the
  // separator follows, and `key` holds no "^" after its first character
  // (there the line's key would end). So no line needs splitting.
  if (key.empty() || key.find(kSeparator, 1) != std::string_view::npos) return -1;
  const std::vector<std::string>& lines = base.lines();
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (line.size() > key.size() && line[key.size()] == kSeparator && line.starts_with(key)) {
      return static_cast<int>(n);
    }
  }
  return -1;
}

int AnswerCount(std::string_view line) {
  return static_cast<int>(std::count(line.begin(), line.end(), kAnswerEnd));
}

std::string AnswerAt(std::string_view line, int answer) {
  const std::size_t separator = SeparatorOf(line);
  assert(separator != std::string_view::npos);
  assert(answer >= 1 && answer <= std::max(AnswerCount(line), 1));
  std::size_t start = separator + 1;
  for (int skipped = 1; skipped < answer; ++skipped) {
    start = line.find(kAnswerEnd, skipped == 1 ? 0 : start) + 1;
  }
  if (start >= line.size()) return std::string();
  const std::size_t end = line.find(kAnswerEnd, start + 1);
  return std::string(line.substr(start, end == std::string_view::npos ? end : end - start));
}

std::string ChooseAnswer(std::string_view line, Random& random) {
  return AnswerAt(line, random.Below(AnswerCount(line)) + 1);
}

}  // namespace besedka::engine
