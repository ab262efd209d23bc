#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Lines hold Windows-1251 bytes.
namespace besedka::storage {

/// The most text a line list holds, counted as LineList::TextSize counts it:
/// a file whose text is larger is refused, and so is a save that would
/// write one.
inline constexpr std::uint64_t kMaxTextSize = 2'147'483'632;

/// An ordered list of lines indexed from 0, loaded from and saved to a data
/// file whole. Every file of the program is read and written through it.
class LineList {
 public:
  LineList() = default;
  explicit LineList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  /// Replaces the lines with the file's (RTF or plain text). `name` is a
  /// data-file name such as "Base\Words.Dat". Throws FileError; on failure
  /// the list keeps its lines. "Failed to Load Stream" when the text is
  /// larger than `max_text` or the file is damaged (an RTF document cut
  /// short); its detail says which.
  void LoadFromFile(std::string_view name, std::uint64_t max_text = kMaxTextSize);

  /// As LoadFromFile, but a damaged file gives what can be read of it (the
  /// text up to where it ends, a last line cut short included) and false,
  /// for rescuing its lines. True when the file was whole.
  bool LoadReadableFromFile(std::string_view name, std::uint64_t max_text = kMaxTextSize);

  /// Writes the lines to the file as RTF, atomically where the folder
  /// allows. Throws FileError; on failure the file keeps its old content.
  /// A list whose text is larger than `max_text` could not be loaded again:
  /// it is refused with "Failed to Save Stream" before anything is written.
  void SaveToFile(std::string_view name, std::uint64_t max_text = kMaxTextSize) const;

  /// The characters of the list's text: every line's bytes and a CR LF
  /// after each, as GetTextStr gives it.
  std::uint64_t TextSize() const;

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
  bool Load(std::string_view name, std::uint64_t max_text, bool take_damaged);

  std::vector<std::string> lines_;
};

}  // namespace besedka::storage
