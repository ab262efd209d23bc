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

int FindAnsweringLine(const storage::LineList& base, std::string_view input_upper) {
  const PairFilter filter(input_upper);
  for (int n = 1; n < base.GetCount(); ++n) {
    const std::string_view line = base.Get(n);
    const std::size_t separator = SeparatorOf(line);
    if (separator == std::string_view::npos || separator + 1 == line.size()) continue;
    const std::string_view key = line.substr(0, separator);
    if (filter.MayOccur(key) && FindFragment(key, input_upper)) return n;
  }
  return -1;
}

std::string ChooseAnswer(std::string_view line, Random& random) {
  const std::size_t separator = SeparatorOf(line);
  assert(separator != std::string_view::npos);
  const auto count = static_cast<int>(std::count(line.begin(), line.end(), kAnswerEnd));
  const int answer = random.Below(count) + 1;

  std::size_t start = separator + 1;
  for (int skipped = 1; skipped < answer; ++skipped) {
    start = line.find(kAnswerEnd, skipped == 1 ? 0 : start) + 1;
  }
  if (start >= line.size()) return std::string();
  const std::size_t end = line.find(kAnswerEnd, start + 1);
  return std::string(line.substr(start, end == std::string_view::npos ? end : end - start));
}

}  // namespace besedka::engine
