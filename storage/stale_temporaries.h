#pragma once

#include <filesystem>
#include <string_view>

namespace besedka::storage {

/// Removes the temporaries that saves of ours left in `folder` (a data-file
/// name such as "Base") when they were killed: only those whose writing
/// process certainly no longer runs, never the temporary of a save going on
/// in another process here or on another machine sharing the folder, and
/// nothing else. Errors are ignored: what cannot be removed now is tried
/// again at the next save in that folder. For the start of a program.
void RemoveStaleTemporaries(std::string_view folder);

/// The same for a folder already resolved; every save does it first.
void RemoveStaleTemporariesIn(const std::filesystem::path& folder);

}  // namespace besedka::storage
