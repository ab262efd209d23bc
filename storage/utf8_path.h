#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace besedka::storage {

// Paths are UTF-8 inside the program. std::filesystem::path built from a
// plain std::string would take it in the system's narrow encoding, which on
// Windows is not UTF-8; these go through char8_t, which is UTF-8 everywhere.

inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace besedka::storage
