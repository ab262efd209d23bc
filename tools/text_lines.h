#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Lines returned here hold Windows-1251 bytes.
namespace besedka::tools {

/// Where a text cannot become Windows-1251 lines: 1-based line and column
/// (the column counts characters, not bytes) and what is wrong there.
struct LineError {
  int line = 0;
  int column = 0;
  std::string what;  // UTF-8, e.g. "character U+263A '☺' has no Windows-1251 byte"
};

/// Splits UTF-8 text into lines as the plain-text loader splits a file (CR LF,
/// lone LF and lone CR end lines; a final line end starts no further line)
/// and converts every line to Windows-1251. A leading byte-order mark is
/// dropped. Returns std::nullopt and fills `error` at the first character that
/// the code page cannot hold or that is not UTF-8.
std::optional<std::vector<std::string>> Utf8ToCp1251Lines(std::string_view utf8, LineError& error);

/// The index of the first C0 control character other than tab in a
/// Windows-1251 text: what neither the window's input line nor a data file
/// written by the tools accepts.
std::optional<std::size_t> FindControl(std::string_view cp1251);

/// True when no line holds such a control character; otherwise false, with
/// `error` naming the first one.
bool HasNoControls(const std::vector<std::string>& lines, LineError& error);

/// "U+263A '☺'" for a printable character, "U+0007" for a control one.
std::string DescribeCodePoint(char32_t code_point);

}  // namespace besedka::tools
