#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Patterns and texts are Windows-1251 bytes.
namespace besedka::tools {

/// An Aho–Corasick automaton: finds, in one pass over a text, every pattern
/// that occurs in it as a stretch of bytes. It finds plain occurrences; the
/// program's fragment scan misses some of them, so a caller that wants the
/// program's answer confirms each candidate with FindFragment.
class KeyAutomaton {
 public:
  /// Adds a pattern (not empty) with the caller's number for it.
  void Add(std::string_view pattern, int id);

  /// Links the automaton; call once after the last Add, before Find.
  void Build();

  /// Calls found(id) for every occurrence of a pattern in `text`, in the
  /// order their ends come (a pattern that occurs twice is reported twice).
  template <typename Found>
  void Find(std::string_view text, Found&& found) const {
    std::int32_t state = 0;
    for (const char c : text) {
      state = Step(state, static_cast<unsigned char>(c));
      for (std::int32_t at = state; at > 0; at = nodes_[at].output) {
        if (nodes_[at].id >= 0) found(nodes_[at].id);
      }
    }
  }

 private:
  struct Node {
    std::int32_t first_child = -1;
    std::int32_t next_sibling = -1;
    std::int32_t fail = 0;
    std::int32_t output =
        0;                 ///< the nearest node on the fail chain that ends a pattern; 0 for none
    std::int32_t id = -1;  ///< the pattern ending here, or -1
    std::uint8_t byte = 0;
  };

  std::int32_t Child(std::int32_t node, std::uint8_t byte) const;
  std::int32_t Step(std::int32_t state, std::uint8_t byte) const;

  std::vector<Node> nodes_{Node{}};
  std::int32_t root_children_[256] = {};  // 0: none (the root is never a child)
};

}  // namespace besedka::tools
