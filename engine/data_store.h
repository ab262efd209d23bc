#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "storage/line_list.h"

// Lines are Windows-1251 bytes.
namespace besedka::engine {

/// Where the learning reads the data files it changes and writes them back.
/// The program goes to the disk for every step; a tool that learns many
/// lines at once keeps the files in memory and saves each once at the end.
/// Files are told apart by their names as written ("Base\Words.Dat").
class DataStore {
 public:
  virtual ~DataStore() = default;

  /// The lines of data file `name` as they stand now, in the store's own
  /// list for that file: the caller may change it and then Save it. The
  /// reference stays valid as long as the store. A changed list is saved
  /// before its file is loaded again. Throws storage::FileError.
  virtual storage::LineList& Load(std::string_view name) = 0;

  /// Writes the list of `name` back. Throws storage::FileError.
  virtual void Save(std::string_view name) = 0;
};

/// The program's way: every Load reads the file anew, every Save writes it
/// at once.
class DiskStore final : public DataStore {
 public:
  storage::LineList& Load(std::string_view name) override;
  void Save(std::string_view name) override;

 private:
  std::map<std::string, storage::LineList, std::less<>> lists_;
};

/// Reads a file at its first Load only and keeps it; Save only marks the
/// file changed, and Flush writes each changed file once. Until Flush,
/// nothing on disk changes.
class MemoryStore final : public DataStore {
 public:
  storage::LineList& Load(std::string_view name) override;
  void Save(std::string_view name) override;

  /// Saves every changed file once, in the order they were first changed.
  /// Throws storage::FileError; the files saved before the failure stay saved.
  void Flush();

  /// The files saved since the last Flush, in the order first changed.
  const std::vector<std::string>& changed() const { return changed_; }

 private:
  std::map<std::string, storage::LineList, std::less<>> lists_;
  std::vector<std::string> changed_;
};

}  // namespace besedka::engine
