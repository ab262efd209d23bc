#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace besedka::tools {

/// Output collected in one buffer and written to a file descriptor in large
/// pieces, with the conversions of Windows-1251 text the tools print. Each
/// byte is converted through a table, so a large file goes out at the speed
/// of memory. With `terminal`, Text and CsvField show control characters
/// visibly (see ShowControls); otherwise every byte keeps its value.
class OutBuffer {
 public:
  OutBuffer(int fd, bool terminal);
  OutBuffer(const OutBuffer&) = delete;
  OutBuffer& operator=(const OutBuffer&) = delete;
  ~OutBuffer();

  bool terminal() const { return terminal_; }

  /// UTF-8 or ASCII as it stands.
  void Raw(std::string_view utf8);
  /// Windows-1251 text as UTF-8.
  void Text(std::string_view cp1251);
  /// Windows-1251 text as a JSON string, quotes included; every control
  /// character is escaped.
  void JsonString(std::string_view cp1251);
  /// Windows-1251 text as a quoted CSV field (a quote doubled).
  void CsvField(std::string_view cp1251);
  /// Lowercase hex of the bytes.
  void Hex(std::string_view bytes);
  void Number(long long value);

  /// Writes the buffer out once it holds a large piece; call between records.
  void EndRecord() {
    if (size_ >= kPiece) Flush();
  }

  /// Writes out what is left. False when any write failed (errno tells why).
  bool Finish();

 private:
  static constexpr std::size_t kPiece = 1 << 20;

  /// Room for `bytes` more bytes, plus 8 for the table writes.
  char* Room(std::size_t bytes);
  void Flush();
  template <typename Table>
  void Convert(std::string_view bytes, const Table& table);

  int fd_;
  bool terminal_;
  bool failed_ = false;
  int error_ = 0;
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace besedka::tools
