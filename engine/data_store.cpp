/*
 * Keeps one line list per file name in a map: DiskStore refills it on every Load and writes on
 * every Save, while MemoryStore reads once and defers writes to Flush.
 */
#include "engine/data_store.h"

#include <algorithm>
#include <cassert>

namespace besedka::engine {

storage::LineList& DiskStore::Load(std::string_view name) {
  auto found = lists_.find(name);
  if (found == lists_.end()) found = lists_.emplace(std::string(name), storage::LineList()).first;
  // Refilling the kept list, not a new one, leaves references from earlier Loads valid.
  found->second.LoadFromFile(name);
  return found->second;
}

void DiskStore::Save(std::string_view name) {
  const auto found = lists_.find(name);
  assert(found != lists_.end());
  found->second.SaveToFile(name);
}

storage::LineList& MemoryStore::Load(std::string_view name) {
  auto found = lists_.find(name);
  if (found != lists_.end()) return found->second;
  storage::LineList list;
  list.LoadFromFile(name);
  return lists_.emplace(std::string(name), std::move(list)).first->second;
}

void MemoryStore::Save(std::string_view name) {
  assert(lists_.contains(name));
  // A file saved twice is listed once, so Flush writes it once.
  if (std::find(changed_.begin(), changed_.end(), name) == changed_.end()) {
    changed_.emplace_back(name);
  }
}

void MemoryStore::Flush() {
  for (const std::string& name : changed_) lists_.find(name)->second.SaveToFile(name);
  changed_.clear();
}

}  // namespace besedka::engine
