/*
 * Splits off a name's root by Windows rules, tried in order: drive, share, then a lone leading
 * separator; roots are rebuilt with backslashes.
 */
#include "storage/path_root.h"
#include "storage/utf8_path.h"

namespace besedka::storage {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

PathRoot SplitPathRoot(std::string_view name) {
  if (name.size() >= 2 && IsDriveLetter(name[0]) && name[1] == ':') {
    const std::string drive(name.substr(0, 2));
    // Either separator counts here; the root always keeps a backslash.
    if (name.size() > 2 && IsSeparator(name[2])) return {PathFromUtf8(drive + "\\"), 3};
    return {PathFromUtf8(drive), 2};
  }
  if (name.size() >= 2 && IsSeparator(name[0]) && IsSeparator(name[1])) {
    // \\server\share\: the server's and the share's names belong to the root.
    std::size_t end = 2;
    // Steps past the server and share names with their separators: "\\srv\docs\a.txt" ends at 11,
    // after "docs\".
    for (int part = 0; part < 2 && end < name.size(); ++part) {
      while (end < name.size() && !IsSeparator(name[end])) ++end;
      if (end < name.size()) ++end;
    }
    std::string root = "\\\\" + std::string(name.substr(2, end - 2));
    for (char& c : root) c = c == '/' ? '\\' : c;
    // A name ending inside the root, such as "\\srv", still gets a closing backslash.
    if (!IsSeparator(root.back())) root += '\\';
    return {PathFromUtf8(root), end};
  }
  if (!name.empty() && IsSeparator(name.front())) return {"\\", 1};
  return {};
}

}  // namespace besedka::storage
