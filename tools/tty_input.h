#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tools/timed_input.h"

namespace besedka::tools {

/// Reads lines from a file descriptor without blocking longer than asked, so
/// the chat can count idle seconds while it waits.
///
/// Only lines that could be accepted are kept: a line longer than `longest`
/// bytes is refused as soon as it is known to be too long, and the rest of it
/// is read and dropped as it comes, so a line of any length costs time in
/// proportion to its length and memory of `longest` bytes at most.
class LineReader {
 public:
  /// `longest`: the most bytes a kept line may hold before its LF (a CR
  /// there included).
  LineReader(int fd, std::size_t longest) : input_(fd), longest_(longest) {}

  enum class Status {
    kLine,     ///< `line` holds the next line, without its LF (and a CR before it)
    kTooLong,  ///< the next line was longer than `longest`; refused_characters() tells how long
    kPending,  ///< no whole line arrived within the timeout
    kEnd,      ///< end of input (or a read error) and no text left
  };

  /// Waits at most `timeout_ms` (-1: as long as it takes) for a whole line.
  /// Text after the last line end is a line of its own at the end of input.
  Status Next(std::string& line, int timeout_ms);

  /// The characters (UTF-8 sequences, or stray bytes) of the line last
  /// reported as kTooLong, without its line end.
  std::size_t refused_characters() const { return refused_characters_; }

  /// The memory held for text not yet returned.
  std::size_t held_bytes() const { return buffer_.capacity(); }

 private:
  bool TakeLine(std::string& line, Status& status);
  void Drain(std::string_view bytes);
  Status EndDraining();

  TimedInput input_;
  std::size_t longest_;
  std::string buffer_;
  std::size_t start_ = 0;    // where the next line begins in buffer_
  std::size_t scanned_ = 0;  // bytes after start_ known to hold no LF
  bool ended_ = false;
  bool draining_ = false;  // dropping the rest of a line known to be too long
  std::size_t drained_characters_ = 0;
  bool drained_cr_ = false;  // the last byte dropped was a CR
  std::size_t refused_characters_ = 0;
};

/// The characters of UTF-8 text: the bytes that do not continue a sequence
/// (a stray byte of text that is not UTF-8 counts as one).
std::size_t CountCharacters(std::string_view utf8);

}  // namespace besedka::tools
