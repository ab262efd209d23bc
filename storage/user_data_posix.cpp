#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "besedka/build_info.h"
#include "storage/file_error.h"
#include "storage/user_data.h"

namespace besedka::storage {
namespace {

namespace fs = std::filesystem;

// An environment variable that names an absolute path; the desktop's rules
// say to ignore a relative one.
const char* AbsolutePathFrom(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] == '/' ? value : nullptr;
}

fs::path HomeFolder() {
  if (const char* home = AbsolutePathFrom("HOME")) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  throw FileError("Cannot find the home folder", "HOME is not set");
}

}  // namespace

fs::path UserDataFolder() {
  if (const char* data_home = AbsolutePathFrom("XDG_DATA_HOME")) {
    return fs::path(data_home) / "besedka";
  }
  return HomeFolder() / ".local" / "share" / "besedka";
}

fs::path InstalledSampleBase() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) throw FileError("Cannot find the program's own folder", error.message());
  // The installed layout relative to the program's folder (bin/ beside
  // share/); the build tree copies the sample to the same place.
  return (program.parent_path() / build_info::kSampleBaseFromProgram).lexically_normal();
}

}  // namespace besedka::storage
