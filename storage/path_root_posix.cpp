/*
 * A leading slash or backslash is root "/", length 1; else none.
 */
#include "storage/path_root.h"

namespace besedka::storage {

PathRoot SplitPathRoot(std::string_view name) {
  if (!name.empty() && (name.front() == '/' || name.front() == '\\')) return {"/", 1};
  return {};
}

}  // namespace besedka::storage
