#include "tools/key_automaton.h"

#include <cassert>

namespace besedka::tools {

std::int32_t KeyAutomaton::Child(std::int32_t node, std::uint8_t byte) const {
  if (node == 0) return root_children_[byte] != 0 ? root_children_[byte] : -1;
  for (std::int32_t child = nodes_[node].first_child; child >= 0;
       child = nodes_[child].next_sibling) {
    if (nodes_[child].byte == byte) return child;
  }
  return -1;
}

std::int32_t KeyAutomaton::Step(std::int32_t state, std::uint8_t byte) const {
  for (;;) {
    const std::int32_t next = Child(state, byte);
    if (next >= 0) return next;
    if (state == 0) return 0;
    state = nodes_[state].fail;
  }
}

void KeyAutomaton::Add(std::string_view pattern, int id) {
  assert(!pattern.empty());
  std::int32_t node = 0;
  for (const char c : pattern) {
    const auto byte = static_cast<std::uint8_t>(c);
    std::int32_t next = Child(node, byte);
    if (next < 0) {
      next = static_cast<std::int32_t>(nodes_.size());
      Node child;
      child.byte = byte;
      if (node == 0) {
        root_children_[byte] = next;
      } else {
        child.next_sibling = nodes_[node].first_child;
        nodes_[node].first_child = next;
      }
      nodes_.push_back(child);
    }
    node = next;
  }
  // The first number given for a pattern stands.
  if (nodes_[node].id < 0) nodes_[node].id = id;
}

void KeyAutomaton::Build() {
  // Breadth first, so that every node's fail target is linked before it.
  std::vector<std::int32_t> queue;
  queue.reserve(nodes_.size());
  for (const std::int32_t child : root_children_) {
    if (child != 0) queue.push_back(child);
  }
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::int32_t node = queue[head];
    for (std::int32_t child = nodes_[node].first_child; child >= 0;
         child = nodes_[child].next_sibling) {
      const std::int32_t fail = Step(nodes_[node].fail, nodes_[child].byte);
      nodes_[child].fail = fail;
      nodes_[child].output = nodes_[fail].id >= 0 ? fail : nodes_[fail].output;
      queue.push_back(child);
    }
  }
}

}  // namespace besedka::tools
