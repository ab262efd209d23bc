#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Lines are Windows-1251 bytes without line-break characters.
namespace besedka::storage {

/// True when the content starts with the RTF signature "{\rtf".
bool IsRtf(std::string_view content);

/// The plain-text lines of an RTF document: paragraph marks (\par, \line,
/// \sect, \page) end lines, \'hh gives its byte, \uN its Windows-1251 byte
/// or the \ucN fallback, destinations without text are skipped. An escaped
/// CR or LF ends a line as in plain text (\'0d\'0a once). A final paragraph
/// mark does not start a further line. Never fails, never recurses: truncated
/// or unbalanced input gives the text read so far.
std::vector<std::string> ParseRtf(std::string_view content);

/// The lines of plain text: CR LF, lone LF and lone CR end lines; a final
/// line end does not start a further line; empty content gives no lines.
std::vector<std::string> SplitPlainText(std::string_view content);

/// The lines of a data file's content: RTF when it starts with the
/// signature, plain text otherwise.
std::vector<std::string> ReadLines(std::string_view content);

/// One RTF document holding `lines`, each followed by a paragraph mark, that
/// ParseRtf reads back byte-identical.
std::string WriteRtf(const std::vector<std::string>& lines);

/// The same document handed to `sink` in pieces, for saving a large list
/// without building the whole document first.
void WriteRtf(const std::vector<std::string>& lines,
              const std::function<void(std::string_view)>& sink);

}  // namespace besedka::storage
