#pragma once

#include <string>
#include <string_view>
#include <vector>

// Lines hold Windows-1251 bytes.
namespace besedka::storage {

/// An ordered list of lines indexed from 0, loaded from and saved to a data
/// file whole. Every file of the program is read and written through it.
class LineList {
 public:
  LineList() = default;
  explicit LineList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  /// Replaces the lines with the file's (RTF or plain text). `name` is a
  /// data-file name such as "Base\Words.Dat". Throws FileError; on failure
  /// the list keeps its lines.
  void LoadFromFile(std::string_view name);

  /// Writes the lines to the file as RTF, atomically. Throws FileError; on
  /// failure the file keeps its old content.
  void SaveToFile(std::string_view name) const;

  int GetCount() const { return static_cast<int>(lines_.size()); }

  /// Line `index`, whole; the empty text for an index outside the list.
  const std::string& Get(int index) const;

  /// Appends `text`, split at every CR LF pair into several lines (the empty
  /// text and a text ending in CR LF each give an empty line).
  void Add(std::string_view text);

  /// Removes line `index`; no effect for an index outside the list.
  void Delete(int index);

  void Clear() { lines_.clear(); }

  /// Every line followed by CR LF; the empty text for an empty list.
  std::string GetTextStr() const;

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace besedka::storage
