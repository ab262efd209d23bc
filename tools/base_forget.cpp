// forget: takes back what the program learned from a phrase.
#include <string>
#include <vector>

#include "engine/data_files.h"
#include "engine/phrase_base.h"
#include "engine/text.h"
#include "storage/base_lock.h"
#include "tools/base_changes.h"
#include "tools/base_commands.h"
#include "tools/base_files.h"

namespace besedka::tools {
namespace {

// `line` without every answer that is exactly `phrase`: an answer starts
// right after the separator or after a ";" and is ended by its own ";".
// A line without a key is left as it is.
std::string WithoutAnswer(const std::string& line, std::string_view phrase) {
  // A line for which KeyOf finds no key comes back unchanged.
  const std::optional<std::string_view> key = engine::KeyOf(line);
  if (!key) return line;
  const std::string answer = std::string(phrase) + ";";
  // The kept prefix is the key plus the one separator character after it. Example:
  // "ПРИВЕТ^Здравствуй;Привет.;" without "Привет." keeps "ПРИВЕТ^", appends "Здравствуй;", skips
  // "Привет.;", giving "ПРИВЕТ^Здравствуй;".
  std::string kept = line.substr(0, key->size() + 1);
  std::size_t at = key->size() + 1;
  while (at < line.size()) {
    // The match includes the ";", so an answer that merely begins with the phrase, or a last
    // answer with no ";", is never removed.
    if (line.compare(at, answer.size(), answer) == 0) {
      at += answer.size();
      continue;
    }
    const std::size_t end = line.find(';', at);
    // A tail after the last ";" runs to the end of the line and is kept as it is.
    const std::size_t next = end == std::string::npos ? line.size() : end + 1;
    kept.append(line, at, next - at);
    at = next;
  }
  return kept;
}

// One file's edit: the loaded file (its form is needed to save it), a copy of its lines to edit,
// and whether anything was removed. Only files with changed set are saved.
struct FileChange {
  LoadedFile file;
  std::vector<std::string> lines;
  bool changed = false;
};

// What forgetting `phrase` does to the phrase base: every key line learned
// from it goes, and the phrase leaves every line it answers on.
void ForgetInPhraseBase(FileChange& base, std::string_view phrase, std::vector<Change>& changes,
                        bool dry_run, const Console& console) {
  // The phrase upper-cased with "^" after it; a line starting with it has exactly that key.
  const std::string key_line = engine::UpcaseCyrillic(phrase) + "^";
  std::vector<std::string> kept;
  kept.reserve(base.lines.size());
  // The change list is shared by all three files, so this file's changes are the entries added
  // after this count.
  const std::size_t before = changes.size();
  for (std::size_t n = 0; n < base.lines.size(); ++n) {
    std::string& line = base.lines[n];
    // Reports number lines from 1.
    const int shown = static_cast<int>(n) + 1;
    if (n == 0) {  // the header is never a key line
      kept.push_back(std::move(line));
      continue;
    }
    // The whole key line goes, with every answer attached to it.
    if (line.starts_with(key_line)) {
      changes.push_back({engine::kPhraseBaseFile, shown, "remove-key-line",
                         std::string(dry_run ? "would remove" : "removed") + " the key line " +
                             console.QuotedLine(line),
                         line});
      continue;
    }
    std::string without = WithoutAnswer(line, phrase);
    if (without != line) {
      changes.push_back({engine::kPhraseBaseFile, shown, "remove-answer",
                         std::string(dry_run ? "would remove" : "removed") + " the answer " +
                             console.Quoted(phrase) + " from " + console.QuotedLine(line),
                         line});
    }
    kept.push_back(std::move(without));
  }
  // The lines are replaced even when nothing changed; only the flag decides whether the file is
  // saved.
  base.changed = changes.size() != before;
  base.lines = std::move(kept);
}

void ForgetInAnswerList(FileChange& list, std::string_view name, std::string_view phrase,
                        std::vector<Change>& changes, bool dry_run, const Console& console) {
  std::vector<std::string> kept;
  for (std::size_t n = 0; n < list.lines.size(); ++n) {
    // Only an exact whole-line match is removed; a line that differs in case or punctuation stays.
    if (list.lines[n] != phrase) {
      kept.push_back(std::move(list.lines[n]));
      continue;
    }
    changes.push_back(
        {name, static_cast<int>(n) + 1, "remove-line",
         std::string(dry_run ? "would remove" : "removed") + " " + console.Quoted(phrase),
         std::string(phrase)});
    list.changed = true;
  }
  list.lines = std::move(kept);
}

int RunForget(const Arguments& args, Console& console) {
  if (args.operands.size() != 1) {
    // Several words must arrive as one quoted operand; a second operand is a usage error.
    return UsageError(console, kForgetCommand, "takes one TEXT (quote a phrase of several words)");
  }
  // A control character may have been learned before the input refused it;
  // forgetting it must stay possible.
  const std::optional<std::string> text =
      PhraseArgument(console, "forget: TEXT", args.operands[0], false);
  if (!text) return kFailed;
  // An empty TEXT is refused before the files are touched.
  if (text->empty()) return UsageError(console, kForgetCommand, "TEXT is empty");
  // Normalised as the program normalises input (first letter upper-cased, end punctuation added),
  // so the text matches what the learning stored.
  const std::string phrase = engine::PunctuateEnd(engine::UpcaseFirst(*text));
  const bool dry_run = args.Has("--dry-run");

  const std::string_view names[] = {engine::kPhraseBaseFile, engine::kQuestionAnswersFile,
                                    engine::kStatementAnswersFile};
  std::vector<Change> changes;
  std::vector<std::string_view> saved;
  try {
    // Read, change and save in one hold of the lock, so that a turn of a
    // running program is neither lost nor mixed in.
    const storage::BaseLock lock(engine::kDataFolder);
    // Slots follow names: 0 is the phrase base, 1 and 2 are the answer lists.
    FileChange files[3];
    for (int i = 0; i < 3; ++i) {
      files[i].file = LoadDataFile(names[i]);
      // A copy for editing; file.lines keeps the lines as loaded.
      files[i].lines = files[i].file.lines.lines();
    }
    ForgetInPhraseBase(files[0], phrase, changes, dry_run, console);
    for (int i = 1; i < 3; ++i)
      ForgetInAnswerList(files[i], names[i], phrase, changes, dry_run, console);
    // A dry run saves nothing; its change texts already read "would remove".
    for (int i = 0; i < 3 && !dry_run; ++i) {
      if (!files[i].changed) continue;
      SaveInForm(storage::LineList(std::move(files[i].lines)), names[i], files[i].file.form);
      // A file is recorded only after its save returns, so a failure further on leaves saved
      // listing exactly what was written.
      saved.push_back(names[i]);
    }
  } catch (const storage::FileError& error) {
    // When a later save fails after earlier ones succeeded, the changes are still printed, as text
    // even under --json, so the files already written are reported before the error.
    if (!saved.empty()) PrintChanges(console, false, "phrase", phrase, changes, saved, dry_run);
    return console.Failure(error);
  }
  PrintChanges(console, args.Has("--json"), "phrase", phrase, changes, saved, dry_run);
  // Finding nothing is a failure (exit 1), printed after the empty summary.
  if (changes.empty()) {
    console.Error("forget: " + console.Quoted(phrase) +
                  " was not learned: no key line, answer or answer-list line holds it");
    return kFailed;
  }
  return kOk;
}

}  // namespace

const Command kForgetCommand = {
    .name = "forget",
    .synopsis = "[--dry-run] [--json] TEXT",
    .summary = "take back what the program learned from a phrase",
    .description =
        "Remove what the program learned from the phrase TEXT, normalised as the\n"
        "program normalises input (first letter upper-cased, end punctuation added):\n"
        "the key line whose key is the phrase upper-cased (every such line, with the\n"
        "answers attached to it), the phrase as an answer on every line of the phrase\n"
        "base, and every line of Base/W1.Dat and Base/W2.Dat that is the phrase. Each\n"
        "changed file is saved the way the program saves, atomically and in the form\n"
        "it had (RTF or plain text); the rest of it stays as it was. Prints what it\n"
        "removes, with line numbers from 1 as in dump.\n",
    .options =
        {
            {"--dry-run", "", "show the changes and save nothing"},
            {"--json", "", "print the changes as JSON"},
        },
    .exit_status =
        "0 when something was removed, 1 when nothing matched or a file could not be read or "
        "saved, 2 on a usage error.",
    .run = RunForget,
};

}  // namespace besedka::tools
