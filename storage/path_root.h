#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace besedka::storage {

/// The root a data-file name begins with, by the platform's rules, and how
/// many of the name's characters it takes: "/" on Linux; on Windows a drive
/// ("C:\", or "C:" relative to that drive's folder), a share
/// ("\\server\share\") or the current drive's root ("\"). Both separators
/// count. An empty path and 0 for a relative name.
struct PathRoot {
  std::filesystem::path path;
  std::size_t length = 0;
};
PathRoot SplitPathRoot(std::string_view name);

}  // namespace besedka::storage
