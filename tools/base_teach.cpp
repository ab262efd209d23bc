// teach: gives a key answers on purpose, placing a new key where the lookup
// will reach it.
#include <string>
#include <vector>

#include "engine/data_files.h"
#include "engine/fixed_lists.h"
#include "engine/phrase_base.h"
#include "engine/text.h"
#include "storage/base_lock.h"
#include "tools/base_changes.h"
#include "tools/base_commands.h"
#include "tools/base_files.h"

namespace besedka::tools {
namespace {

// Whether `answer` is one of the line's answers as written (ended by ";").
bool HoldsAnswer(std::string_view line, std::size_t separator, std::string_view answer) {
  // The caller passes the key's length, which is where the "^" sits; answers start right after it.
  // Example: "ПРИВЕТ^Да;Нет;" with "Нет" checks "Да", then "Нет", and returns true.
  std::size_t at = separator + 1;
  while (at < line.size()) {
    const std::size_t end = line.find(';', at);
    // Text after the last ";" does not count as an answer here.
    if (end == std::string_view::npos) return false;
    if (line.substr(at, end - at) == answer) return true;
    at = end + 1;
  }
  return false;
}

// What keeps KEY from being a key the lookup reads as given; empty when
// nothing does.
std::string KeyFault(std::string_view key) {
  if (key.empty()) return "KEY is empty";
  // The search starts at position 1: a "^" as the first character is allowed, while any later one
  // would end the key early.
  if (key.find('^', 1) != std::string_view::npos) {
    return "KEY holds \"^\" after its first character, where the key would end";
  }
  if (key.find(';') != std::string_view::npos) {
    return "KEY holds \";\", which would shift the numbering of its answers";
  }
  return "";
}

std::string AnswerFault(std::string_view answer) {
  if (answer.empty()) return "an ANSWER is empty";
  if (answer.find(';') != std::string_view::npos) {
    return "an ANSWER holds \";\", which ends an answer";
  }
  return "";
}

// Warnings about keys that cannot answer after the change: the taught key
// itself, and keys that answered themselves before and now meet it first.
void WarnAboutReach(const storage::LineList& before, const storage::LineList& after, int taught,
                    std::string_view key, std::vector<Change>& changes, const Console& console) {
  const std::string_view file = engine::kPhraseBaseFile;
  // An abuse word in the key wins over the lookup: such an input is answered from the abuse
  // replies, so the reach of the key is not checked.
  if (const int entry = engine::FindAbuseEntry(key); entry >= 0) {
    changes.push_back({file, 0, "warning",
                       "the key " + console.Quoted(key) + " holds the abuse word " +
                           console.Quoted(engine::AbuseList().Get(entry)) +
                           ": typed, it is answered from " + PathName(engine::kAbuseRepliesFile),
                       ""});
  } else if (const int first = engine::FindAnsweringLine(after, key); first != taught) {
    changes.push_back({file, 0, "warning",
                       "the key " + console.Quoted(key) + " still never answers: the earlier key " +
                           console.Quoted(*engine::KeyOf(after.Get(first))) + " (line " +
                           std::to_string(first + 1) + ") is found in it first",
                       ""});
  }
  // Lines after the taught one moved down by this shift; 0 when answers were only added to an
  // existing line.
  const int shift = after.GetCount() - before.GetCount();  // 1 when a line was inserted
  for (int m = 1; m < after.GetCount(); ++m) {
    if (m == taught) continue;
    const std::string& line = after.Get(m);
    const std::optional<std::string_view> other = engine::KeyOf(line);
    // Only keys with answers that the taught key is found in can now be shadowed by it.
    if (!other || !engine::HasAnswers(line) || !engine::FindFragment(key, *other)) continue;
    const int old_index = m > taught ? m - shift : m;
    // The warning is given only for a key that answered its own text before and now reaches the
    // taught line instead.
    if (engine::FindAnsweringLine(before, *other) == old_index &&
        engine::FindAnsweringLine(after, *other) == taught) {
      changes.push_back({file, 0, "warning",
                         "the key " + console.Quoted(*other) + " (line " + std::to_string(m + 1) +
                             ") no longer answers: the key " + console.Quoted(key) +
                             " comes before it and is found in it first",
                         ""});
    }
  }
}

int RunTeach(const Arguments& args, Console& console) {
  if (args.operands.size() < 2) return UsageError(console, kTeachCommand, "takes KEY and ANSWER");
  const std::optional<std::string> typed =
      PhraseArgument(console, "teach: KEY", args.operands[0], true);
  if (!typed) return kFailed;
  // Keys are matched against the upper-cased input, so a key is upper-case.
  const std::string key = engine::UpcaseCyrillic(*typed);
  if (const std::string fault = KeyFault(key); !fault.empty()) {
    console.Error("teach: " + fault + "; nothing was changed");
    return kFailed;
  }
  std::vector<std::string> answers;
  for (std::size_t i = 1; i < args.operands.size(); ++i) {
    std::optional<std::string> answer =
        PhraseArgument(console, "teach: ANSWER", args.operands[i], true);
    if (!answer) return kFailed;
    // Every ANSWER is checked before the lock is taken; one bad answer refuses the whole command.
    if (const std::string fault = AnswerFault(*answer); !fault.empty()) {
      console.Error("teach: " + fault + "; nothing was changed");
      return kFailed;
    }
    answers.push_back(std::move(*answer));
  }
  const bool dry_run = args.Has("--dry-run");
  const char* adds = dry_run ? "would add" : "added";

  std::vector<Change> changes;
  std::vector<std::string_view> saved;
  const std::string_view file = engine::kPhraseBaseFile;
  try {
    const storage::BaseLock lock(engine::kDataFolder);
    const LoadedFile base = LoadDataFile(file);
    const storage::LineList& before = base.lines;
    if (before.GetCount() == 0) {
      console.Error("teach: " + PathName(file) +
                    " is empty; give it a header line first (the first line is never a key)");
      return kFailed;
    }
    // An editable copy; before stays intact for the comparison and for WarnAboutReach.
    std::vector<std::string> lines = before.lines();
    int taught = engine::FindKeyLine(before, key);
    if (taught >= 0) {
      const std::string& line = lines[static_cast<std::size_t>(taught)];
      // An answer appended to a line whose last answer lacks ";" would merge with it, so this is
      // refused.
      if (engine::HasAnswers(line) && line.back() != ';') {
        console.Error("teach: line " + std::to_string(taught + 1) + " of " + PathName(file) + ", " +
                      console.QuotedLine(line) +
                      ", ends without \";\": an answer added would run into its last one; "
                      "nothing was changed");
        return kFailed;
      }
    } else {
      // Before the first key that would answer the new key's own text, so
      // that the new key is tested first; at the end when none would.
      const int shadowing = engine::FindAnsweringLine(before, key);
      // Insertion goes at the first line that would answer the key's own text, pushing that line
      // down one, or at the end when no line would.
      taught = shadowing >= 0 ? shadowing : before.GetCount();
      lines.insert(lines.begin() + taught, key + "^");
      changes.push_back(
          {file, taught + 1, "add-key-line",
           std::string(dry_run ? "would add" : "added") + " the key line " +
               console.Quoted(key + "^") +
               (shadowing >= 0
                    ? " before the key " + console.Quoted(*engine::KeyOf(before.Get(shadowing))) +
                          ", which would be found in it first"
                    : " at the end"),
           ""});
    }
    // The reference is taken only after the insert, which may have reallocated the vector.
    std::string& line = lines[static_cast<std::size_t>(taught)];
    for (const std::string& answer : answers) {
      // A repeated ANSWER in the same call finds the copy just appended and is reported as
      // has-answer.
      if (HoldsAnswer(line, key.size(), answer)) {
        changes.push_back(
            {file, taught + 1, "has-answer",
             console.Quoted(answer) + " is an answer of " + console.Quoted(key) + " already", ""});
        continue;
      }
      line += answer + ";";
      changes.push_back({file, taught + 1, "add-answer",
                         std::string(adds) + " the answer " + console.Quoted(answer) + " to " +
                             console.Quoted(key),
                         ""});
    }
    const storage::LineList after(lines);
    // When every answer was already there, nothing is warned about or saved, and the exit status
    // is still 0.
    if (after.lines() != before.lines()) {
      WarnAboutReach(before, after, taught, key, changes, console);
      if (!dry_run) {
        SaveInForm(after, file, base.form);
        saved.push_back(file);
      }
    }
  } catch (const storage::FileError& error) {
    return console.Failure(error);
  }
  PrintChanges(console, args.Has("--json"), "key", key, changes, saved, dry_run);
  // Warnings do not change the exit status.
  return kOk;
}

}  // namespace

const Command kTeachCommand = {
    .name = "teach",
    .synopsis = "[--dry-run] [--json] KEY ANSWER...",
    .summary = "add answers to a key of the phrase base",
    .description =
        "Add each ANSWER, exactly as written, to the key KEY of the phrase base. The\n"
        "key is upper-cased as the input is, and no end punctuation is added: a key\n"
        "\"привет\" answers every input that holds it, \"привет.\" is the key the\n"
        "program itself would learn. When no line has the key, a new key line is\n"
        "made at the end, or, when an earlier key would be found in it first, right\n"
        "before that key. A shadowing it cannot avoid is reported as a warning: the\n"
        "key is still reached by an earlier one, or a later key that answered\n"
        "before now meets the new key first. Answers the key has already are not\n"
        "added again. The phrase base is saved as the program saves it, in its form.\n",
    .options =
        {
            {"--dry-run", "", "show the changes and save nothing"},
            {"--json", "", "print the changes as JSON"},
        },
    .exit_status =
        "0 when the key has the answers, 1 when KEY or an ANSWER is refused or the phrase base "
        "could not be read or saved, 2 on a usage error.",
    .run = RunTeach,
};

}  // namespace besedka::tools
