#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace besedka::storage {

/// The most characters a loaded line list holds; a larger file is refused.
inline constexpr std::uint64_t kMaxFileSize = 2'147'483'632;

/// Reads a whole data file. `name` is a data-file name (see ResolveDataPath).
/// Throws FileError "Cannot open file <name>" when it is missing, not a
/// regular file or not readable, "Failed to Load Stream" when reading fails or
/// the file is too large for a line list.
std::string ReadWholeFile(std::string_view name);

/// Replaces a data file's content atomically: a temporary file in the same
/// folder, flushed, then renamed over the target, keeping the target's
/// permissions. A target without write permission is refused even for root.
/// Throws FileError "Cannot create file <name>" when the file (or its
/// temporary) cannot be created, "Failed to Save Stream" when writing fails.
/// On failure the old file is left as it was and no temporary remains.
void WriteWholeFile(std::string_view name, std::string_view content);

}  // namespace besedka::storage
