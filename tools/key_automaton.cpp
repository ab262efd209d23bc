#include "tools/key_automaton.h"

#include <algorithm>
#include <cassert>
#include <string>

namespace besedka::tools {
namespace {

// A node with this many children moves by a row: near the root, where keys'
// first letters branch widely, a list would be walked at every byte.
constexpr std::uint16_t kRowFrom = 8;

struct Range {
  std::int32_t node;
  std::size_t begin;
  std::size_t end;
  std::size_t depth;
};

}  // namespace

KeyAutomaton::KeyAutomaton(std::vector<std::pair<std::string_view, int>> patterns) {
  std::stable_sort(patterns.begin(), patterns.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // The sorted patterns side by side, so that each level of the build reads
  // them in order.
  std::string text;
  std::size_t size = 0;
  for (const auto& [pattern, id] : patterns) size += pattern.size();
  text.reserve(size);
  std::vector<std::string_view> sorted;
  sorted.reserve(patterns.size());
  for (const auto& [pattern, id] : patterns) {
    assert(!pattern.empty());
    text += pattern;
  }
  for (std::size_t at = 0; const auto& [pattern, id] : patterns) {
    sorted.emplace_back(text.data() + at, pattern.size());
    at += pattern.size();
  }

  // Breadth first: a node's range of patterns shares its prefix; the
  // patterns that end there come first, the rest split by their next byte.
  // There are at most as many nodes as pattern bytes, and the root.
  for (auto* column : {&first_child_, &id_}) column->reserve(size + 1);
  child_count_.reserve(size + 1);
  byte_.reserve(size + 1);
  first_child_.assign(1, 0);
  child_count_.assign(1, 0);
  byte_.assign(1, 0);
  id_.assign(1, -1);
  ids_.reserve(patterns.size());
  std::vector<Range> queue{{0, 0, sorted.size(), 0}};
  queue.reserve(size + 1);
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const Range range = queue[head];
    std::size_t at = range.begin;
    for (std::int32_t last = -1; at < range.end && sorted[at].size() == range.depth; ++at) {
      const auto id = static_cast<std::int32_t>(ids_.size());
      (last < 0 ? id_[range.node] : ids_[last].next) = id;
      ids_.push_back({patterns[at].second, -1});
      last = id;
    }
    first_child_[range.node] = static_cast<std::int32_t>(id_.size());
    while (at < range.end) {
      const char byte = sorted[at][range.depth];
      const std::size_t group = at;
      while (at < range.end && sorted[at][range.depth] == byte) ++at;
      const auto child = static_cast<std::int32_t>(id_.size());
      first_child_.push_back(0);
      child_count_.push_back(0);
      byte_.push_back(static_cast<std::uint8_t>(byte));
      id_.push_back(-1);
      ++child_count_[range.node];
      queue.push_back({child, group, at, range.depth + 1});
    }
  }
  Link();
}

std::int32_t KeyAutomaton::Step(std::int32_t state, std::uint8_t byte) const {
  for (;;) {
    if (row_[state] >= 0) return rows_[row_[state]][byte];
    const std::int32_t first = first_child_[state];
    for (std::int32_t child = first; child < first + child_count_[state]; ++child) {
      if (byte_[child] == byte) return child;
    }
    state = fail_[state];
  }
}

// Fail links, outputs and rows in index order: a fail target lies nearer the
// root, so it comes earlier and is complete when used.
void KeyAutomaton::Link() {
  const std::size_t nodes = id_.size();
  fail_.assign(nodes, 0);
  output_.assign(nodes, 0);
  row_.assign(nodes, -1);
  for (std::size_t node = 0; node < nodes; ++node) {
    const std::int32_t first = first_child_[node];
    const std::int32_t count = child_count_[node];
    for (std::int32_t child = first; child < first + count; ++child) {
      const std::int32_t fail = node == 0 ? 0 : Step(fail_[node], byte_[child]);
      fail_[child] = fail;
      output_[child] = id_[fail] >= 0 ? fail : output_[fail];
    }
    if (node != 0 && count < kRowFrom) continue;
    // The moves it lacks are its fail target's, taken whole from its row
    // where it has one.
    Row& row = rows_.emplace_back();
    const std::int32_t fail = fail_[node];
    if (node == 0) {
      row.fill(0);
    } else if (row_[fail] >= 0) {
      row = rows_[row_[fail]];
    } else {
      for (int byte = 0; byte < 256; ++byte)
        row[byte] = Step(fail, static_cast<std::uint8_t>(byte));
    }
    for (std::int32_t child = first; child < first + count; ++child) row[byte_[child]] = child;
    row_[node] = static_cast<std::int32_t>(rows_.size() - 1);
  }
}

}  // namespace besedka::tools
