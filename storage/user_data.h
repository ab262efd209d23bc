#pragma once

#include <filesystem>

namespace besedka::storage {

// Starting on the user's own data (the desktop entry, `make run`): the
// programs then work in the user's data folder, whose Base starts as a copy
// of the sample installed with them and keeps what they learn from then on.
//
// Errors are FileError in the wording of the program's other file errors
// ("Cannot open folder <path>", "Cannot create file <path>"), with the
// system's reason as the detail. Unlike the data-file messages, the paths in
// them are UTF-8, as they are on disk.

/// The user's data folder: $XDG_DATA_HOME/besedka, by default
/// ~/.local/share/besedka (on Windows %APPDATA%\Besedka). Throws when there
/// is no home folder to put it in.
std::filesystem::path UserDataFolder();

/// The sample Base installed with the program, found relative to the running
/// program's own file, so a relocated installation finds its own copy.
/// Throws when the program cannot tell where it is.
std::filesystem::path InstalledSampleBase();

/// Copies each file of `sample` into the Base folder of `folder` (creating
/// both as needed) unless a file of that name, in any letter case, is there
/// already: a file the user has is never overwritten. Each copy appears whole
/// or not at all. Throws when the sample cannot be listed or a file of it
/// cannot be read, or when the copy cannot be written.
void CopyMissingSampleFiles(const std::filesystem::path& sample,
                            const std::filesystem::path& folder);

/// Prepares the user's data folder from the installed sample and makes it the
/// current directory, so the program runs as if started there.
void EnterUserData();

}  // namespace besedka::storage
