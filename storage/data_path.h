#pragma once

#include <filesystem>
#include <string_view>

namespace besedka::storage {

/// Resolves a data-file name as the program writes it ("Base\Words.Dat":
/// backslash as separator, relative to the current directory) at the moment
/// of the call. Each part matches the existing directory entry whose name is
/// equal without regard to letter case; when several are (possible on Linux),
/// the first in byte order, whatever the spelling asked for. A part with no
/// such entry is kept as written, so opening the result then fails.
std::filesystem::path ResolveDataPath(std::string_view name);

}  // namespace besedka::storage
