// stats and check: what a Base holds, and what in it keeps the program from
// answering the way its author thinks.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data_files.h"
#include "engine/fixed_lists.h"
#include "engine/phrase_base.h"
#include "storage/cp1251.h"
#include "storage/data_path.h"
#include "tools/base_analysis.h"
#include "tools/base_commands.h"
#include "tools/base_files.h"
#include "tools/json_writer.h"

namespace besedka::tools {
namespace {

struct Problem {
  std::string_view file;  // the program's name
  int line = 0;           // from 1; 0 for the file as a whole
  std::string kind;
  std::string message;  // UTF-8, texts in it already shown
  std::string text;     // Windows-1251: the line, or empty
};

// Gives each LineProblem the fixed name printed as "problem" in the JSON output. The closing empty
// return covers a value outside the six enumerators.
std::string LineProblemKind(LineProblem problem) {
  switch (problem) {
    case LineProblem::kNoKey:
      return "no-key";
    case LineProblem::kOpenAnswer:
      return "open-answer";
    case LineProblem::kLowerCaseKey:
      return "lower-case-key";
    case LineProblem::kNoAnswers:
      return "no-answers";
    case LineProblem::kAbusiveKey:
      return "abusive-key";
    case LineProblem::kShadowed:
      return "shadowed";
  }
  return "";
}

// Builds the readable message from the finding's own line. The key is empty when the line has
// none, and only the kNoKey case, which never quotes it, meets that.
std::string LineProblemMessage(const storage::LineList& base, const LineFinding& finding,
                               const Console& console) {
  const std::string& line = base.Get(finding.line);
  const std::string_view key = engine::KeyOf(line).value_or("");
  switch (finding.problem) {
    case LineProblem::kNoKey:
      return "no key (no \"^\" after the first character): the lookup skips the line";
    case LineProblem::kOpenAnswer: {
      // A ";" found before key.size() lies inside the key, so the answers have no ";" at all.
      // Example: for "ПРИВЕТ^Здравствуй;Ну", the last ";" falls after "Здравствуй", and the tail
      // "Ну" is quoted as never chosen.
      const std::size_t last = line.rfind(';');
      if (last == std::string::npos || last < key.size()) {
        return "the answer has no closing \";\": an answer attached later runs into it";
      }
      return "the text after the last \";\", " + console.Quoted(line.substr(last + 1)) +
             ", is never chosen";
    }
    case LineProblem::kLowerCaseKey:
      return "key " + console.Quoted(key) +
             " is not upper-case like the input, so it is never found";
    case LineProblem::kNoAnswers:
      return "key " + console.Quoted(key) + " has no answers: the lookup skips it";
    case LineProblem::kAbusiveKey:
      return "key " + console.Quoted(key) + " holds the abuse word " +
             console.Quoted(engine::AbuseList().Get(finding.other)) +
             ": typed, it is answered from " + PathName(engine::kAbuseRepliesFile);
    case LineProblem::kShadowed:
      // finding.other is the 0-based index of the earlier line, so adding 1 gives the same
      // numbering that Problem.line uses.
      return "key " + console.Quoted(key) + " never answers: the earlier key " +
             console.Quoted(engine::KeyOf(base.Get(finding.other)).value_or("")) + " (line " +
             std::to_string(finding.other + 1) + ") is found in it first";
  }
  return "";
}

// The problems of one data file, or of its absence.
void CheckFile(const DataFile& file, std::vector<Problem>& problems, const Console& console) {
  // When loading fails, the resolved path is tested to choose between "missing" and "unreadable".
  // Either way there is one file-level problem, and the file is not checked further.
  const FileOrError loaded = TryLoadDataFile(file.name);
  if (!loaded.file) {
    const bool missing = !std::filesystem::exists(storage::ResolveDataPath(file.name));
    problems.push_back(
        {file.name, 0, missing ? "missing" : "unreadable",
         missing ? "missing: the program fails with \"" +
                       storage::Cp1251ToUtf8(storage::WithFullStop(loaded.error->what())) +
                       "\" when it needs it"
                 : "cannot be read: " +
                       storage::Cp1251ToUtf8(storage::WithFullStopAndDetail(*loaded.error)),
         ""});
    return;
  }
  const storage::LineList& lines = loaded.file->lines;
  switch (file.role) {
    case FileRole::kPhraseBase:
      if (lines.GetCount() == 0) {
        problems.push_back({file.name, 0, "no-header",
                            "empty: without a header line the first key learned becomes line 1, "
                            "which the lookup never tests",
                            ""});
      }
      // Each finding becomes a 1-based problem that carries the raw line, so the report can quote
      // it.
      for (const LineFinding& finding : AnalysePhraseBase(lines)) {
        problems.push_back({file.name, finding.line + 1, LineProblemKind(finding.problem),
                            LineProblemMessage(lines, finding, console), lines.Get(finding.line)});
      }
      break;
    case FileRole::kAnswerList:
    case FileRole::kReplyList:
      // Answer and reply lists are checked the same way: an empty list gives one file-level
      // problem, and each empty line gives one at n + 1, with no text because there is nothing to
      // quote.
      if (lines.GetCount() == 0) {
        problems.push_back(
            {file.name, 0, "empty-list", "empty: the program would answer with an empty line", ""});
      }
      for (int n = 0; n < lines.GetCount(); ++n) {
        if (lines.Get(n).empty()) {
          problems.push_back(
              {file.name, n + 1, "empty-line", "empty line: drawn, it is an empty reply", ""});
        }
      }
      break;
    // Logs are never checked.
    case FileRole::kLog:
      break;
  }
}

// Gathers the problems of the data files in DataFiles order, then prints them as JSON or as text.
// Returns kOk only when nothing was found, kFailed otherwise, and kUsage when any operand is
// given.
int RunCheck(const Arguments& args, Console& console) {
  if (!args.operands.empty()) return UsageError(console, kCheckCommand, "takes no operands");
  std::vector<Problem> problems;
  for (const DataFile& file : DataFiles()) CheckFile(file, problems, console);

  if (args.Has("--json")) {
    JsonWriter json;
    json.BeginObject().Key("problems").BeginArray();
    for (const Problem& problem : problems) {
      json.BeginObject().Key("file").Utf8(PathName(problem.file));
      if (problem.line > 0) json.Key("line").Integer(problem.line);
      json.Key("problem").Utf8(problem.kind).Key("message").Utf8(problem.message);
      // The text field holds Windows-1251 bytes, so it is written with String rather than with
      // Utf8 like the other fields, and only for line findings that have text.
      if (problem.line > 0 && !problem.text.empty()) json.Key("text").String(problem.text);
      json.EndObject();
    }
    json.EndArray().Key("count").Integer(static_cast<long long>(problems.size())).EndObject();
    console.Out(json.Take());
  } else {
    // Line by line into the stream's buffer: a large base can have tens of
    // thousands of findings.
    std::ostream& out = console.out();
    for (const Problem& problem : problems) {
      out << Location(problem.file, problem.line) << ": " << problem.message << '\n';
      // QuotedLine cuts long key lines after 160 characters and indents them under their location
      // line.
      if (!problem.text.empty()) out << "    " << console.QuotedLine(problem.text) << '\n';
    }
    if (problems.empty()) {
      out << "No problems found.\n";
    } else {
      // Example: 12345 problems prints "12,345 problems."; exactly one gives the singular.
      out << Grouped(static_cast<long long>(problems.size()))
          << (problems.size() == 1 ? " problem.\n" : " problems.\n");
    }
    out << std::flush;
  }
  return problems.empty() ? kOk : kFailed;
}

// Answers of a key line as the lookup can draw them.
int AnswerSlots(std::string_view line) {
  // Returns 0 when the line has no answers. Otherwise the count is at least 1, so a line that
  // HasAnswers accepts but AnswerCount gives 0 still counts as one drawable answer.
  return engine::HasAnswers(line) ? std::max(engine::AnswerCount(line), 1) : 0;
}

// never is indexed by the numeric value of LineProblem, with six slots for the six kinds. Findings
// for which KeepsKeyFromAnswering is false go to unreadable instead.
struct PhraseBaseStats {
  long long keys = 0;
  long long answers = 0;
  int min = 0;
  double median = 0;
  int max = 0;
  int never[6] = {};  // by LineProblem, for the problems that keep a key from answering
  long long never_total = 0;
  long long unreadable = 0;
};

PhraseBaseStats CountPhraseBase(const storage::LineList& base) {
  PhraseBaseStats stats;
  std::vector<int> per_key;
  for (int n = 1; n < base.GetCount(); ++n) {
    const std::string& line = base.Get(n);
    if (!engine::KeyOf(line)) continue;
    per_key.push_back(AnswerSlots(line));
    stats.answers += per_key.back();
  }
  stats.keys = static_cast<long long>(per_key.size());
  if (!per_key.empty()) {
    std::sort(per_key.begin(), per_key.end());
    const std::size_t half = per_key.size() / 2;
    stats.min = per_key.front();
    stats.max = per_key.back();
    // An odd count takes the middle value, and an even count takes the mean of the two middle
    // values. Example: sorted {1, 2, 4, 7} gives half 2 and median (2 + 4) / 2 = 3.0, while {1, 3,
    // 9} gives 3.
    stats.median =
        per_key.size() % 2 == 1 ? per_key[half] : (per_key[half - 1] + per_key[half]) / 2.0;
  }
  // Every finding is counted once: under its kind when it keeps a key from answering, otherwise as
  // an unreadable line.
  for (const LineFinding& finding : AnalysePhraseBase(base)) {
    if (KeepsKeyFromAnswering(finding.problem)) {
      ++stats.never[static_cast<int>(finding.problem)];
      ++stats.never_total;
    } else {
      ++stats.unreadable;
    }
  }
  return stats;
}

// The reasons named in stats, in the order they are printed and keyed in JSON. Each count is read
// from never by the value of its problem.
constexpr struct {
  LineProblem problem;
  const char* json;
  const char* words;
} kNeverAnswer[] = {
    {LineProblem::kLowerCaseKey, "lower_case", "not upper-case"},
    {LineProblem::kNoAnswers, "no_answers", "without answers"},
    {LineProblem::kAbusiveKey, "abusive", "with an abuse word"},
    {LineProblem::kShadowed, "shadowed", "shadowed by an earlier key"},
};

// %g drops trailing zeros, so a median of 3.0 prints as "3" and 2.5 as "2.5".
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// A single pass fills both the JSON writer and the text report, and only the one asked for is
// printed. The exit is kFailed when any data file could not be loaded.
int RunStats(const Arguments& args, Console& console) {
  if (!args.operands.empty()) return UsageError(console, kStatsCommand, "takes no operands");
  const bool json_out = args.Has("--json");
  JsonWriter json;
  json.BeginObject().Key("files").BeginArray();
  std::string report = "File                 Form   Bytes          Lines\n";
  std::optional<PhraseBaseStats> base;
  bool all_read = true;

  for (const DataFile& file : DataFiles()) {
    const FileOrError loaded = TryLoadDataFile(file.name);
    std::string path = PathName(file.name);
    json.BeginObject().Key("file").Utf8(path);
    // Pads the name to at least 21 columns with at least one trailing space. Example: "Words.Dat"
    // (9) becomes 21 characters, and a 25-character path becomes 26. The JSON has already taken
    // the unpadded name.
    path.resize(std::max<std::size_t>(path.size() + 1, 21), ' ');
    if (!loaded.file) {
      // The error stands in place of form, bytes and lines. The object is closed here because
      // continue skips the EndObject below.
      all_read = false;
      const std::string error =
          storage::Cp1251ToUtf8(storage::WithFullStopAndDetail(*loaded.error));
      json.Key("error").Utf8(error).EndObject();
      report += path + error + "\n";
      continue;
    }
    const LoadedFile& data = *loaded.file;
    const bool rtf = data.form == FileForm::kRtf;
    json.Key("form")
        .Utf8(rtf ? "rtf" : "plain")
        .Key("bytes")
        .Integer(static_cast<long long>(data.size));
    json.Key("lines").Integer(data.lines.GetCount()).EndObject();
    std::string bytes = Grouped(static_cast<long long>(data.size));
    // The bytes column is padded the same way, to at least 15 columns.
    bytes.resize(std::max<std::size_t>(bytes.size() + 1, 15), ' ');
    report += path + (rtf ? "RTF    " : "plain  ") + bytes + Grouped(data.lines.GetCount()) + "\n";
    // If more than one file has the phrase base role, the last one loaded is the one counted.
    if (file.role == FileRole::kPhraseBase) base = CountPhraseBase(data.lines);
  }
  json.EndArray();

  // The phrase base section appears only when a phrase base was loaded.
  if (base) {
    json.Key("phrase_base").BeginObject();
    json.Key("keys").Integer(base->keys).Key("answers").Integer(base->answers);
    json.Key("answers_per_key").BeginObject().Key("min").Integer(base->min);
    json.Key("median").Fraction(base->median).Key("max").Integer(base->max).EndObject();
    json.Key("never_answer").BeginObject().Key("total").Integer(base->never_total);
    report += "\nPhrase base: " + Grouped(base->keys) + " keys with " + Grouped(base->answers) +
              " answers; answers per key: min " + std::to_string(base->min) + ", median " +
              Number(base->median) + ", max " + std::to_string(base->max) + "\n";
    report += "Keys that can never answer: " + Grouped(base->never_total);
    std::string parts;
    for (const auto& reason : kNeverAnswer) {
      const int count = base->never[static_cast<int>(reason.problem)];
      json.Key(reason.json).Integer(count);
      // The text names only the nonzero reasons, while the JSON gives all four. Example: 2 without
      // answers and 3 shadowed print "5 (2 without answers, 3 shadowed by an earlier key)".
      if (count > 0) parts += (parts.empty() ? "" : ", ") + Grouped(count) + " " + reason.words;
    }
    json.EndObject().Key("unreadable_lines").Integer(base->unreadable).EndObject();
    report += (parts.empty() ? "" : " (" + parts + ")") + "\n";
    report += "Lines the lookup cannot read: " + Grouped(base->unreadable) + "\n";
  }
  json.EndObject();
  // The JSON is built in either mode but printed only with --json.
  console.Out(json_out ? json.Take() : report);
  return all_read ? kOk : kFailed;
}

}  // namespace

const Command kStatsCommand = {
    .name = "stats",
    .synopsis = "[--json]",
    .summary = "count keys, answers and lines of the Base",
    .description =
        "Print what the Base holds: each data file's form (RTF or plain text), size\n"
        "and lines; the keys of the phrase base with their answers (min, median and\n"
        "max per key); how many keys can never answer and why (see check); and how\n"
        "many lines the lookup cannot read.\n",
    .options =
        {
            {"--json", "", "print the figures as JSON"},
        },
    .exit_status = "0 when every data file was read, 1 when one could not be, 2 on a usage error.",
    .run = RunStats,
};

const Command kCheckCommand = {
    .name = "check",
    .synopsis = "[--json]",
    .summary = "find what keeps the Base from answering as meant",
    .description =
        "Report every problem that makes the Base behave other than its author\n"
        "thinks, each with its file, line number (from 1, as in dump) and text:\n"
        "  - a key that never answers because an earlier key is found inside it (the\n"
        "    first key found in file order wins, so ПОКА early shadows ПОКАЖИ later);\n"
        "  - a key holding an abuse word, which the abuse screen answers first;\n"
        "  - a key that is not upper-case the way the input is, so it never matches;\n"
        "  - a key without answers; a line without a key; text after the last \";\";\n"
        "  - an empty reply list or an empty line in one (an empty reply);\n"
        "  - a missing or unreadable data file.\n",
    .options =
        {
            {"--json", "", "print the problems as JSON"},
        },
    .exit_status = "0 when no problem was found, 1 when one was, 2 on a usage error.",
    .run = RunCheck,
};

}  // namespace besedka::tools
