#pragma once

#include <bitset>
#include <string_view>

// Texts are Windows-1251 bytes.
namespace besedka::engine {

/// A quick test that rules out most fragments before FindFragment scans a
/// text for them: whatever FindFragment finds is a stretch of the text, so
/// each byte and each pair of adjacent bytes of the fragment occurs in the
/// text. Built once per text; used where thousands of keys meet one input.
class PairFilter {
 public:
  explicit PairFilter(std::string_view text);

  /// False when FindFragment(fragment, text) is certainly false; true when
  /// it may be true and the scan has to decide.
  bool MayOccur(std::string_view fragment) const;

  /// False when the two bytes never stand side by side in the text, so no
  /// fragment holding them in a row can occur there.
  bool HasPair(char first, char second) const { return pairs_.test(PairIndex(first, second)); }

 private:
  static std::size_t PairIndex(char first, char second) {
    return static_cast<unsigned char>(first) * 256u + static_cast<unsigned char>(second);
  }

  std::size_t text_size_ = 0;
  std::bitset<256> bytes_;
  std::bitset<256 * 256> pairs_;
};

}  // namespace besedka::engine
