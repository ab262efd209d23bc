#pragma once

#include <cstddef>
#include <string_view>

namespace besedka::tools {

/// How many bytes at the start of `utf8` end on a character boundary: a
/// multi-byte sequence cut off at the end is left out, so that a writer can
/// keep it until the rest arrives. Bytes that are not UTF-8 count as whole.
std::size_t CompleteUtf8Prefix(std::string_view utf8);

}  // namespace besedka::tools
