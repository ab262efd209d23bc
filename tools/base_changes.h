#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/base_command.h"

namespace besedka::tools {

/// A change a command makes to a data file, or with --dry-run would make,
/// or a warning about one.
struct Change {
  std::string_view file;  ///< the program's name of the file
  int line = 0;           ///< from 1, in the file as it was; 0 for none
  std::string kind;       ///< for JSON: "remove-key-line", "add-answer", "warning", ...
  std::string message;    ///< UTF-8, its texts already made fit to print
  std::string text;       ///< Windows-1251: the line concerned, or empty
};

/// What a command changed, for a person or as JSON: each change with its
/// place, the warnings, then the files saved (none with `dry_run`).
/// `subject` names what the command worked on ("phrase", "key") and
/// `subject_text` is it in Windows-1251.
void PrintChanges(Console& console, bool json, std::string_view subject,
                  std::string_view subject_text, const std::vector<Change>& changes,
                  const std::vector<std::string_view>& saved, bool dry_run);

}  // namespace besedka::tools
