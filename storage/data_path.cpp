#include "storage/data_path.h"

#include <string>
#include <system_error>

#include "storage/path_root.h"
#include "storage/utf8_path.h"

namespace besedka::storage {
namespace {

namespace fs = std::filesystem;

// Case folding for comparing names: ASCII letters, and in UTF-8 names the
// Cyrillic letters U+0400..U+045F (names on disk are UTF-8).
std::u32string Fold(std::string_view name) {
  std::u32string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c >= 'a' && c <= 'z') {
      out.push_back(c - 'a' + 'A');
    } else if ((c == 0xD0 || c == 0xD1) && i + 1 < name.size() &&
               (static_cast<unsigned char>(name[i + 1]) & 0xC0) == 0x80) {
      char32_t cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(name[i + 1]) & 0x3F);
      ++i;
      if (cp >= 0x0430 && cp <= 0x044F)
        cp -= 0x20;
      else if (cp >= 0x0450 && cp <= 0x045F)
        cp -= 0x50;
      out.push_back(cp);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// The entry of `dir` that stands for `part`: of the entries whose names equal
// it without regard to case, the first in byte order. One rule for every
// spelling, so that "Words.Dat" and "Words.dat" name the same file even when
// both exist. A folder that cannot be listed keeps the part as written.
std::string MatchEntry(const fs::path& dir, const std::string& part) {
  const std::u32string wanted = Fold(part);
  std::error_code error;
  std::string first;
  for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, error), end;
       !error && it != end; it.increment(error)) {
    std::string entry = Utf8FromPath(it->path().filename());
    // Names equal without regard to case have the same length in bytes.
    if (entry.size() == part.size() && (first.empty() || entry < first) && Fold(entry) == wanted) {
      first = std::move(entry);
    }
  }
  return first.empty() ? part : first;
}

}  // namespace

std::filesystem::path ResolveDataPath(std::string_view name) {
  const PathRoot root = SplitPathRoot(name);
  fs::path result = root.path;
  std::size_t start = root.length;
  // Both separators are accepted: the program writes backslashes, a user
  // naming a file on the command line writes slashes.
  while (start <= name.size()) {
    std::size_t stop = name.find_first_of("\\/", start);
    if (stop == std::string_view::npos) stop = name.size();
    const std::string part(name.substr(start, stop - start));
    if (part == "." || part == "..") {
      result /= part;
    } else if (!part.empty()) {
      result /= PathFromUtf8(MatchEntry(result, part));
    }
    start = stop + 1;
  }
  return result;
}

}  // namespace besedka::storage
