#include "storage/user_data.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "storage/base_lock.h"
#include "storage/data_path.h"
#include "storage/file_error.h"
#include "storage/file_io.h"

namespace besedka::storage {
namespace {

namespace fs = std::filesystem;

// Creates `folder` and any missing parents. New folders are for the owner
// only: the conversation log is private, and that is what the desktop's data
// folders get.
void CreateFolder(const fs::path& folder) {
  // From the root, which is there already ("C:" alone would be a folder's
  // name on Windows, not the drive).
  fs::path path = folder.root_path();
  for (const fs::path& part : folder.relative_path()) {
    path /= part;
    std::error_code error;
    if (fs::is_directory(path, error)) continue;
    if (!fs::create_directory(path, error) && !fs::is_directory(path)) {
      throw FileError("Cannot create folder " + path.string(), error.message());
    }
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, error);
  }
}

// The names to copy: every entry of the sample but folders. An entry that is
// no readable file then fails when it is read, with the file's name.
std::vector<std::string> SampleNames(const fs::path& sample) {
  std::error_code error;
  fs::directory_iterator it(sample, error);
  std::vector<std::string> names;
  for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
    std::error_code status_error;
    if (!it->is_directory(status_error)) names.push_back(it->path().filename().string());
  }
  if (error) throw FileError("Cannot open folder " + sample.string(), error.message());
  std::sort(names.begin(), names.end());
  return names;
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

}  // namespace

void CopyMissingSampleFiles(const fs::path& sample, const fs::path& folder) {
  const std::vector<std::string> names = SampleNames(sample);
  // The data folder is found as the programs find it: "base" will do for "Base".
  fs::path base = ResolveDataPath((folder / "Base").string());
  CreateFolder(base);
  // Two programs started at once must not both copy, nor copy beside a save.
  const BaseLock lock(base.string());
  for (const std::string& name : names) {
    if (Exists(ResolveDataPath((base / name).string()))) continue;
    // Written through a temporary and renamed into place, so a copy broken
    // off half-way is never taken for a file of the user's.
    WriteWholeFile((base / name).string(), ReadWholeFile((sample / name).string()));
  }
}

void EnterUserData() {
  const fs::path folder = UserDataFolder();
  CopyMissingSampleFiles(InstalledSampleBase(), folder);
  std::error_code error;
  fs::current_path(folder, error);
  if (error) throw FileError("Cannot open folder " + folder.string(), error.message());
}

}  // namespace besedka::storage
