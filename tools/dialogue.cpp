/*
 * Turns a UTF-8 dialogue text or the lines of a conversation log into Dialogues. Both readers
 * append through Say, and a flag records whether a dialogue is open. Each separator line clears
 * the flag, and the next utterance starts a new dialogue, so a run of separators never leaves an
 * empty one.
 */
#include "tools/dialogue.h"

namespace besedka::tools {
namespace {

constexpr std::string_view kUserPrefix = "USER:     ";
constexpr std::string_view kCpuPrefix = "CPU:     ";

// Appends an utterance, opening a dialogue when none is open.
void Say(Dialogues& result, bool& open, std::string utterance) {
  // Opens a dialogue only when none is open, so three blank lines in a row still produce a single
  // break.
  if (!open) result.dialogues.emplace_back();
  open = true;
  result.dialogues.back().push_back(std::move(utterance));
  ++result.utterances;
}

}  // namespace

std::optional<Dialogues> ReadDialogueText(std::string_view utf8, LineError& error) {
  std::optional<std::vector<std::string>> lines = Utf8ToCp1251Lines(utf8, error);
  if (!lines || !HasNoControls(*lines, error)) return std::nullopt;
  Dialogues result;
  bool open = false;
  for (std::string& line : *lines) {
    // A line of spaces and tabs counts as blank, as an empty line does; for example, " \t " ends
    // the dialogue.
    if (line.find_first_not_of(" \t") == std::string::npos) {
      open = false;
    } else {
      Say(result, open, std::move(line));
    }
  }
  return result;
}

std::optional<Dialogues> ReadDialogueLog(const std::vector<std::string>& lines, LineError& error) {
  Dialogues result;
  bool open = false;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    const std::string_view prefix = line.starts_with(kUserPrefix)  ? kUserPrefix
                                    : line.starts_with(kCpuPrefix) ? kCpuPrefix
                                                                   : std::string_view();
    if (prefix.empty()) {
      open = false;
      continue;
    }
    if (const std::optional<std::size_t> at = FindControl(line)) {
      // The line and column are 1-based; the column counts bytes, which in Windows-1251 is also
      // characters.
      error.line = static_cast<int>(n) + 1;
      error.column = static_cast<int>(*at) + 1;
      error.what = "control character " + DescribeCodePoint(static_cast<unsigned char>(line[*at])) +
                   " (only tab is allowed)";
      return std::nullopt;
    }
    // The utterance is whatever follows the speaker prefix.
    Say(result, open, line.substr(prefix.size()));
  }
  return result;
}

}  // namespace besedka::tools
