#pragma once

#include <functional>
#include <string_view>

// Lines are Windows-1251 bytes.
namespace besedka::storage {

/// Reads a data file as LineList::LoadReadableFromFile does (RTF or plain
/// text, the name resolved the same way) and hands each line to `line` as
/// soon as it has been read: the file is never held whole, nor its lines, so
/// a tool can print a large file at the speed of reading it. No limit holds,
/// as no list is filled. Returns false for a damaged file, whose readable
/// lines were handed on. Throws FileError as the load does; the lines handed
/// on before stay handed on.
bool ReadDataFileLines(std::string_view name, const std::function<void(std::string_view)>& line);

}  // namespace besedka::storage
