#pragma once

// Bytes are Windows-1251.
namespace besedka::storage::rtf {

/// Decodes the bulk of a document's text from `p` up to `end`: plain
/// characters are copied, line breaks of the source dropped, and \'hh escapes
/// with two hex digits give their byte, except those of the control
/// characters \'00 to \'0f (CR and LF, which end a line, among them), left
/// to the caller. Writes to `write`, which must have room
/// for end - p bytes (a byte read gives at most one), and advances it;
/// returns where it stopped: at `end`, at a brace, or at a backslash that
/// does not start such an escape within [p, end).
const char* DecodeText(const char* p, const char* end, char*& write);

/// The same without vector instructions: what DecodeText does on processors
/// without them, and the reference it is tested against.
const char* DecodeTextPortable(const char* p, const char* end, char*& write);

}  // namespace besedka::storage::rtf
