#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// Patterns and texts are Windows-1251 bytes.
namespace besedka::tools {

/// An Aho–Corasick automaton: finds, in one pass over a text, every pattern
/// that occurs in it as a stretch of bytes. It finds plain occurrences; the
/// program's fragment scan misses some of them, so a caller that wants the
/// program's answer confirms each candidate with FindFragment.
///
/// Built at once from all patterns, sorted, so that the trie's nodes lie in
/// breadth-first order with each node's children side by side: a base of
/// 100,000 keys makes a trie of about a million nodes, and walking it is a
/// matter of the processor's cache.
class KeyAutomaton {
 public:
  /// Patterns (none empty) with the caller's numbers; equal patterns are
  /// reported each with its number, in the order given.
  explicit KeyAutomaton(std::vector<std::pair<std::string_view, int>> patterns);

  /// Calls found(id) for every occurrence of a pattern in `text`, in the
  /// order their ends come (a pattern that occurs twice is reported twice).
  template <typename Found>
  void Find(std::string_view text, Found&& found) const {
    std::int32_t state = 0;
    for (const char c : text) {
      state = Step(state, static_cast<std::uint8_t>(c));
      for (std::int32_t at = state; at > 0; at = output_[at]) {
        for (std::int32_t k = id_[at]; k >= 0; k = ids_[k].next) found(ids_[k].id);
      }
    }
  }

 private:
  // A row of the 256 moves of a node with many children, complete after
  // the build (0 is the root).
  using Row = std::array<std::int32_t, 256>;

  std::int32_t Step(std::int32_t state, std::uint8_t byte) const;
  void Link();

  // Per node, by index in breadth-first order (0 is the root).
  std::vector<std::int32_t> first_child_;
  std::vector<std::uint16_t> child_count_;
  std::vector<std::uint8_t> byte_;  ///< the byte on the edge into the node
  std::vector<std::int32_t> fail_;
  std::vector<std::int32_t> output_;  ///< nearest node on the fail chain ending a pattern; 0: none
  std::vector<std::int32_t> id_;      ///< the first pattern ending here in ids_, or -1
  std::vector<std::int32_t> row_;     ///< index in rows_, or -1
  std::vector<Row> rows_;

  struct Id {
    int id;
    std::int32_t next;  ///< the next pattern equal to it, or -1
  };
  std::vector<Id> ids_;
};

}  // namespace besedka::tools
