/*
 * Reports a command's changes in one of two forms. As JSON it is a single object holding the
 * subject, the dry_run flag, a changes array and the saved files. As text it gives one located
 * line per change, then the warnings, then a closing line about saving.
 */
#include "tools/base_changes.h"

#include "tools/base_files.h"
#include "tools/json_writer.h"

namespace besedka::tools {

void PrintChanges(Console& console, bool json, std::string_view subject,
                  std::string_view subject_text, const std::vector<Change>& changes,
                  const std::vector<std::string_view>& saved, bool dry_run) {
  if (json) {
    JsonWriter out;
    out.BeginObject().Key(subject).String(subject_text).Key("dry_run").Bool(dry_run);
    out.Key("changes").BeginArray();
    for (const Change& change : changes) {
      out.BeginObject().Key("kind").Utf8(change.kind);
      // A field with no file or line number is left out rather than written as empty or 0.
      if (!change.file.empty()) out.Key("file").Utf8(PathName(change.file));
      if (change.line > 0) out.Key("line").Integer(change.line);
      out.Key("message").Utf8(change.message);
      // The Windows-1251 fields, subject_text and text, go through String, and the UTF-8 fields go
      // through Utf8.
      if (!change.text.empty()) out.Key("text").String(change.text);
      out.EndObject();
    }
    out.EndArray().Key("saved").BeginArray();
    for (const std::string_view file : saved) out.Utf8(PathName(file));
    out.EndArray().EndObject();
    console.Out(out.Take());
    return;
  }
  std::string report;
  for (const Change& change : changes) {
    // Two passes put every warning after all the located changes, whatever their order in the
    // vector.
    if (change.kind == "warning") continue;
    report += Location(change.file, change.line) + ": " + change.message + "\n";
  }
  for (const Change& change : changes) {
    if (change.kind == "warning") report += "warning: " + change.message + "\n";
  }
  // dry_run wins over the saved list. Without dry_run and with nothing saved, no closing line is
  // written.
  if (dry_run) {
    report += "Nothing was saved (--dry-run).\n";
  } else if (!saved.empty()) {
    report += "Saved ";
    for (std::size_t i = 0; i < saved.size(); ++i) {
      // For example, two files give "Saved A, B.".
      report += (i == 0 ? "" : ", ") + PathName(saved[i]);
    }
    report += ".\n";
  }
  console.Out(report);
}

}  // namespace besedka::tools
