// train: learns from a ready dialogue or a conversation log, in memory, and
// saves each changed file once at the end.
#include <chrono>
#include <iostream>
#include <sstream>

#include "engine/data_files.h"
#include "engine/data_store.h"
#include "storage/base_lock.h"
#include "storage/file_io.h"
#include "storage/rtf.h"
#include "tools/base_commands.h"
#include "tools/base_files.h"
#include "tools/dialogue.h"
#include "tools/json_writer.h"
#include "tools/trainer.h"

namespace besedka::tools {
namespace {

// The comparison is case-insensitive: each path character is lower-cased against the lower-case
// suffix, so "LOG.BRIMOX" matches.
bool IsLogName(std::string_view path) {
  constexpr std::string_view kSuffix = ".brimox";
  if (path.size() < kSuffix.size()) return false;
  for (std::size_t i = 0; i < kSuffix.size(); ++i) {
    const char c = path[path.size() - kSuffix.size() + i];
    if (std::tolower(static_cast<unsigned char>(c)) != kSuffix[i]) return false;
  }
  return true;
}

// Progress on a terminal, at most a few times a second.
class Progress {
 public:
  Progress(Console& console, long long total) : console_(console), total_(total) {}
  // Carriage return plus the ANSI erase-to-end-of-line sequence clears the progress line, but only
  // if one was drawn.
  ~Progress() {
    if (shown_) console_.err() << "\r\x1b[K" << std::flush;
  }
  void Update(long long done) {
    // Nothing is drawn off a terminal. The clock is read only every 256 lines, and a redraw needs
    // 200 ms since the last. Example: 512 of 1000 done shows 51%.
    if (!console_.err_terminal() || done % 256 != 0) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - last_ < std::chrono::milliseconds(200)) return;
    last_ = now;
    shown_ = true;
    console_.err() << "\rtrain: " << Grouped(done) << " of " << Grouped(total_) << " lines ("
                   << done * 100 / std::max(total_, 1LL) << "%)" << std::flush;
  }

 private:
  Console& console_;
  long long total_;
  bool shown_ = false;
  // Starts at the clock's epoch, so the first eligible update is drawn.
  std::chrono::steady_clock::time_point last_{};
};

std::string Report(const TrainCounts& c, long long dialogues) {
  // The four reasons a line taught nothing, added together.
  const long long nothing = c.empty + c.repeated + c.abusive + c.answered;
  std::string text = "Trained on " + Grouped(c.lines) + " lines in " + Grouped(dialogues) +
                     (dialogues == 1 ? " dialogue" : " dialogues") + ":\n";
  text += "  " + Grouped(c.learned) + " reached the learning: " + Grouped(c.keys_added) +
          " keys added, " + Grouped(c.answers_attached) + " answers attached, " +
          Grouped(c.question_list) + " phrases added to Base/W1.Dat and " +
          Grouped(c.statement_list) + " to Base/W2.Dat\n";
  text += "  " + Grouped(nothing) + " taught nothing: " + Grouped(c.answered) + " found a key, " +
          Grouped(c.repeated) + " repeated the line before the last, " + Grouped(c.abusive) +
          " abusive, " + Grouped(c.empty) + " empty\n";
  return text;
}

std::string JsonReport(const TrainCounts& c, long long dialogues, bool dry_run,
                       const std::vector<std::string>& saved) {
  JsonWriter json;
  json.BeginObject().Key("dry_run").Bool(dry_run);
  json.Key("dialogues").Integer(dialogues).Key("lines").Integer(c.lines);
  json.Key("learned").Integer(c.learned).Key("keys_added").Integer(c.keys_added);
  json.Key("answers_attached").Integer(c.answers_attached);
  json.Key("added_to_w1").Integer(c.question_list).Key("added_to_w2").Integer(c.statement_list);
  json.Key("found_a_key").Integer(c.answered).Key("repeated").Integer(c.repeated);
  json.Key("abusive").Integer(c.abusive).Key("empty").Integer(c.empty);
  json.Key("saved").BeginArray();
  for (const std::string& file : saved) json.Utf8(PathName(file));
  json.EndArray().EndObject();
  return json.Take();
}

int RunTrain(const Arguments& args, Console& console) {
  if (args.operands.size() != 1) return UsageError(console, kTrainCommand, "takes one FILE");
  const std::string& path = args.operands[0];
  std::string content;
  try {
    // "-" reads all of standard input before anything is parsed.
    if (path == "-") {
      std::ostringstream in;
      in << std::cin.rdbuf();
      content = in.str();
    } else {
      content = storage::ReadWholeFile(path);
    }
  } catch (const storage::FileError& error) {
    return console.Failure(error);
  }
  // The input is read as a log if the flag is given, if the name ends in .brimox, or if the
  // content is RTF. Otherwise it is read as UTF-8 dialogue text.
  const bool log = args.Has("--log") || IsLogName(path) || storage::IsRtf(content);
  LineError error;
  const std::optional<Dialogues> dialogues =
      log ? ReadDialogueLog(storage::ReadLines(content), error) : ReadDialogueText(content, error);
  // A parse error stops the command before the lock is taken, so nothing is learned from a partly
  // read file.
  if (!dialogues) {
    console.Error("train: " + path + ": line " + std::to_string(error.line) + ", column " +
                  std::to_string(error.column) + ": " + error.what + "; nothing was learned");
    return kFailed;
  }

  const bool dry_run = args.Has("--dry-run");
  std::vector<std::string> saved;
  // Trainer learns into these in-memory files; only Flush writes them to disk.
  engine::MemoryStore files;
  Trainer trainer(files);
  try {
    // One hold of the lock from the first read to the last save: a running
    // program waits, and nothing either learns is lost.
    const storage::BaseLock lock(engine::kDataFolder);
    // All three files are loaded under the lock before any learning starts.
    for (const std::string_view name :
         {engine::kPhraseBaseFile, engine::kQuestionAnswersFile, engine::kStatementAnswersFile}) {
      files.Load(name);
    }
    Progress progress(console, dialogues->utterances);
    for (const std::vector<std::string>& dialogue : dialogues->dialogues) {
      for (std::size_t i = 0; i < dialogue.size(); ++i) {
        // Each line is heard with the two lines before it in its own dialogue; for [a, b, c] the
        // calls are ("", "", a), ("", a, b), (a, b, c).
        trainer.Hear(i >= 2 ? dialogue[i - 2] : std::string_view(),
                     i >= 1 ? dialogue[i - 1] : std::string_view(), dialogue[i]);
        // Progress counts the lines the trainer has taken in, across all dialogues.
        progress.Update(trainer.counts().lines);
      }
    }
    if (!dry_run) {
      // The list of changed files is read before Flush writes them.
      saved = files.changed();
      files.Flush();
    }
  } catch (const storage::FileError& error) {
    return console.Failure(error);
  }
  const long long count = static_cast<long long>(dialogues->dialogues.size());
  if (args.Has("--json")) {
    // JSON output carries the saved files itself and skips the text summary.
    console.Out(JsonReport(trainer.counts(), count, dry_run, saved));
    return kOk;
  }
  std::string text = Report(trainer.counts(), count);
  // When the run was not dry and no file changed, the report ends without a "Saved" line.
  if (dry_run) {
    text += "Nothing was saved (--dry-run).\n";
  } else if (!saved.empty()) {
    text += "Saved";
    for (std::size_t i = 0; i < saved.size(); ++i)
      text += (i == 0 ? " " : ", ") + PathName(saved[i]);
    text += ".\n";
  }
  console.Out(text);
  return kOk;
}

}  // namespace

const Command kTrainCommand = {
    .name = "train",
    .synopsis = "[--dry-run] [--json] [--log] FILE",
    .summary = "learn from a dialogue or a conversation log",
    .description =
        "Learn from the dialogue in FILE ('-' for standard input) exactly as the\n"
        "program would have learned had it said each line's predecessor and heard the\n"
        "line. FILE is UTF-8 text, one utterance a line, the speakers taking turns; a\n"
        "blank line starts a new dialogue. A conversation log (Log.Brimox, RTF or\n"
        "plain Windows-1251) gives its USER: and CPU: lines, one dialogue per block.\n"
        "\n"
        "Every line is normalised as the program normalises input. Line i teaches\n"
        "nothing when it repeats line i-2, when it is abusive, or when a key of the\n"
        "phrase base is found in it; otherwise the program's learning runs with line\n"
        "i-1 as its previous reply, and the answer list chosen by line i's end (\"?\"\n"
        "for Base/W1.Dat). The over-long rule is taken as not firing. The files are\n"
        "loaded once, the learning runs in memory, and each changed file is saved once\n"
        "at the end, as the program saves. A line Windows-1251 cannot hold, or with a\n"
        "control character other than tab, is refused with its line and column, and\n"
        "nothing is learned. Progress is shown on a terminal.\n",
    .options =
        {
            {"--log", "", "read FILE as a conversation log whatever its name"},
            {"--dry-run", "", "count what would be learned and save nothing"},
            {"--json", "", "print the counts as JSON"},
        },
    .exit_status =
        "0 when the dialogue was learned, 1 when FILE or a data file could not be read or a file "
        "not saved, 2 on a usage error.",
    .run = RunTrain,
};

}  // namespace besedka::tools
