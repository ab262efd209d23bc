// dump, import and export: one data file at a time, by its path.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "engine/phrase_base.h"
#include "storage/base_lock.h"
#include "storage/file_error.h"
#include "storage/line_list.h"
#include "storage/line_stream.h"
#include "storage/rtf.h"
#include "storage/utf8_path.h"
#include "tools/base_commands.h"
#include "tools/out_buffer.h"
#include "tools/text_lines.h"

namespace besedka::tools {
namespace {

// Streams the lines of a data file into `out` through `line(number, text)`,
// numbers from 1. Returns false when the file could not be read (reported).
// A damaged file still gives what can be read of it, for rescue: `whole`
// tells the caller to warn once its output is complete.
template <typename Line>
bool StreamLines(const std::string& file, OutBuffer& out, Console& console, bool& whole,
                 Line&& line) {
  int number = 0;
  try {
    // The name goes to the loader as the user wrote it: storage accepts '/' as
    // well as backslash, absolute paths, and UTF-8 names as they are on disk.
    whole = storage::ReadDataFileLines(file, [&](std::string_view text) {
      line(++number, text);
      out.EndRecord();
    });
  } catch (const storage::FileError& error) {
    out.Finish();
    console.Failure(error);
    return false;
  }
  return true;
}

// Ends the output of dump and export: a write failure, or a damaged file,
// makes it a failure.
int Finished(OutBuffer& out, Console& console, const std::string& file, bool whole) {
  if (!out.Finish()) {
    console.Error(std::string("cannot write the output: ") + std::strerror(errno));
    return kFailed;
  }
  return whole ? kOk : console.Failure(storage::FileError::Damaged(file));
}

int RunDump(const Arguments& args, Console& console) {
  if (args.operands.size() != 1) return UsageError(console, kDumpCommand, "takes one FILE");
  const bool hex = args.Has("--hex");
  OutBuffer out(STDOUT_FILENO, console.out_terminal());
  bool whole = true;
  const bool read =
      StreamLines(args.operands[0], out, console, whole, [&](int, std::string_view line) {
        if (hex) {
          out.Hex(line);
        } else {
          out.Text(line);
        }
        out.Raw("\n");
      });
  return read ? Finished(out, console, args.operands[0], whole) : kFailed;
}

std::optional<std::string> ReadText(const std::string& path) {
  if (path == "-") {
    std::ostringstream content;
    content << std::cin.rdbuf();
    return content.str();
  }
  std::ifstream in(storage::PathFromUtf8(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return content;
}

int RunImport(const Arguments& args, Console& console) {
  if (args.operands.size() != 2) return UsageError(console, kImportCommand, "takes TEXT and FILE");
  const std::string& text_path = args.operands[0];
  const std::string& file = args.operands[1];

  errno = 0;
  const std::optional<std::string> content = ReadText(text_path);
  if (!content) {
    console.Error("cannot read " + text_path + ": " +
                  (errno != 0 ? std::strerror(errno) : "read error"));
    return kFailed;
  }

  LineError error;
  std::optional<std::vector<std::string>> lines;
  if (args.Has("--cp1251")) {
    lines = storage::SplitPlainText(*content);  // every byte is a Windows-1251 character
  } else {
    lines = Utf8ToCp1251Lines(*content, error);
  }
  if (lines && !HasNoControls(*lines, error)) lines.reset();
  if (!lines) {
    console.Error(text_path + ": line " + std::to_string(error.line) + ", column " +
                  std::to_string(error.column) + ": " + error.what + "; " + file +
                  " was not written");
    return kFailed;
  }

  try {
    // FILE may be a data file of a Base a program is using: the save waits
    // for its turn to end, so the turn cannot save over the imported lines
    // with what it loaded before.
    const std::size_t slash = file.find_last_of("/\\");
    const storage::BaseLock lock(slash == std::string::npos
                                     ? std::string(".")
                                     : file.substr(0, std::max<std::size_t>(slash, 1)));
    storage::LineList(std::move(*lines)).SaveToFile(file);
  } catch (const storage::FileError& error) {
    return console.Failure(error);
  }
  return kOk;
}

bool IsPhraseBaseName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string name(path.substr(slash == std::string_view::npos ? 0 : slash + 1));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name == "words.dat";
}

// The answers as written: split after the separator at every ";", with a
// last piece that lacks its ";" kept. The whole line goes with them when
// key and answers alone would not give it back.
struct KeyRecord {
  std::string_view key;
  std::vector<std::string_view> answers;
  bool exact = true;
};

std::optional<KeyRecord> SplitKeyLine(std::string_view line) {
  const std::optional<std::string_view> key = engine::KeyOf(line);
  if (!key) return std::nullopt;
  KeyRecord record{*key, {}, true};
  std::string_view rest = line.substr(key->size() + 1);
  while (!rest.empty()) {
    const std::size_t end = rest.find(';');
    if (end == std::string_view::npos) {
      record.answers.push_back(rest);
      record.exact = false;
      break;
    }
    record.answers.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  return record;
}

void JsonRecord(OutBuffer& out, int number, std::string_view line, bool keys) {
  out.Raw(number == 1 ? "\n{\"line\":" : ",\n{\"line\":");
  out.Number(number);
  const std::optional<KeyRecord> record = keys && number > 1 ? SplitKeyLine(line) : std::nullopt;
  if (record) {
    out.Raw(",\"key\":");
    out.JsonString(record->key);
    out.Raw(",\"answers\":[");
    for (std::size_t a = 0; a < record->answers.size(); ++a) {
      if (a > 0) out.Raw(",");
      out.JsonString(record->answers[a]);
    }
    out.Raw("]");
  }
  if (!record || !record->exact) {
    out.Raw(",\"text\":");
    out.JsonString(line);
  }
  out.Raw("}");
}

void CsvRow(OutBuffer& out, int number, const std::string_view* key, std::string_view text) {
  out.Number(number);
  out.Raw(",");
  if (key != nullptr) {
    out.CsvField(*key);
    out.Raw(",");
  }
  out.CsvField(text);
  out.Raw("\r\n");
}

void CsvRecord(OutBuffer& out, int number, std::string_view line, bool keys) {
  static constexpr std::string_view kNoKey;
  const std::optional<KeyRecord> record = keys && number > 1 ? SplitKeyLine(line) : std::nullopt;
  if (!record) {
    CsvRow(out, number, keys ? &kNoKey : nullptr, line);
  } else if (record->answers.empty()) {
    CsvRow(out, number, &record->key, "");
  } else {
    for (const std::string_view answer : record->answers) CsvRow(out, number, &record->key, answer);
  }
}

int RunExport(const Arguments& args, Console& console) {
  if (args.operands.size() != 1) return UsageError(console, kExportCommand, "takes one FILE");
  if (args.Has("--json") && args.Has("--csv")) {
    return UsageError(console, kExportCommand, "--json and --csv exclude each other");
  }
  const std::string& file = args.operands[0];
  const bool keys = args.Has("--keys") || IsPhraseBaseName(file);
  const bool csv = args.Has("--csv");
  OutBuffer out(STDOUT_FILENO, console.out_terminal());
  // The head goes out with the first line, so that a file that cannot be
  // opened leaves the output empty.
  const std::string_view head = csv ? (keys ? "line,key,text\r\n" : "line,text\r\n") : "[";
  int lines = 0;
  bool whole = true;
  const bool read = StreamLines(file, out, console, whole, [&](int number, std::string_view line) {
    if (number == 1) out.Raw(head);
    lines = number;
    if (csv) {
      CsvRecord(out, number, line, keys);
    } else {
      JsonRecord(out, number, line, keys);
    }
  });
  if (!read) return kFailed;
  if (lines == 0) out.Raw(head);
  if (!csv) out.Raw(lines == 0 ? "]\n" : "\n]\n");
  return Finished(out, console, file, whole);
}

}  // namespace

const Command kDumpCommand = {
    .name = "dump",
    .synopsis = "[--hex] FILE",
    .summary = "print a data file's lines in UTF-8",
    .description =
        "Load FILE the way Besedka loads a data file (RTF or plain text, the name\n"
        "matched without regard to letter case) and print its lines in UTF-8, one\n"
        "per output line. On a terminal, control characters are shown as ^X.\n",
    .options =
        {
            {"--hex", "", "print each line as the lowercase hex of its Windows-1251 bytes"},
        },
    .exit_status =
        "0 when the file was read, 1 when it could not be (the program's message goes to standard "
        "error), 2 on a usage error.",
    .run = RunDump,
};

const Command kImportCommand = {
    .name = "import",
    .synopsis = "[--cp1251] TEXT FILE",
    .summary = "save plain text as a data file",
    .description =
        "Read the plain-text file TEXT (UTF-8; '-' for standard input), split it into\n"
        "lines as Besedka splits plain text (CR LF, LF or CR), and save the lines to\n"
        "FILE the way Besedka saves a data file: as RTF, replacing FILE atomically. A\n"
        "character that Windows-1251 cannot hold, or a control character other than\n"
        "tab, is reported with its line and column, and nothing is written.\n",
    .options =
        {
            {"--cp1251", "", "TEXT is in Windows-1251 already"},
        },
    .exit_status = "0 when FILE was written, 1 when it was not, 2 on a usage error.",
    .run = RunImport,
};

const Command kExportCommand = {
    .name = "export",
    .synopsis = "[--json|--csv] [--keys] FILE",
    .summary = "print a data file as JSON or CSV records",
    .description =
        "Print the lines of a data file as structured records, streaming. For the\n"
        "phrase base (a file named Words.Dat, or any file with --keys) every key line\n"
        "becomes its key and its answers, split at each \";\"; a line whose key and\n"
        "answers would not give it back (text after the last \";\") keeps its text too.\n"
        "Line numbers count from 1, as in the output of dump.\n"
        "\n"
        "JSON is an array of objects {\"line\", \"text\"} or {\"line\", \"key\", \"answers\"}.\n"
        "CSV has the columns line,text, or line,key,text for the phrase base with one\n"
        "row per answer (text empty for a key without answers, key empty for a line\n"
        "without a key); every text field is quoted, rows end in CR LF.\n",
    .options =
        {
            {"--json", "", "JSON (the default)"},
            {"--csv", "", "CSV"},
            {"--keys", "", "read FILE as a phrase base whatever its name"},
        },
    .exit_status = "0 when the file was read, 1 when it could not be, 2 on a usage error.",
    .run = RunExport,
};

}  // namespace besedka::tools
