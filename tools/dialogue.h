#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/text_lines.h"

// Utterances are Windows-1251 bytes.
namespace besedka::tools {

/// Dialogues to learn from: each a list of utterances, the speakers taking
/// turns.
struct Dialogues {
  std::vector<std::vector<std::string>> dialogues;
  long long utterances = 0;
};

/// A dialogue text in UTF-8: one utterance a line; a blank line (empty, or
/// spaces and tabs only) starts a new dialogue. Refuses, with `error` at the
/// first offender, a character Windows-1251 cannot hold and a control
/// character other than tab.
std::optional<Dialogues> ReadDialogueText(std::string_view utf8, LineError& error);

/// The dialogues of a conversation log's lines (Windows-1251): its "USER:" and
/// "CPU:" lines give the utterances; every other line ends a dialogue, so
/// each exit block is one. Refuses a control character other than tab.
std::optional<Dialogues> ReadDialogueLog(const std::vector<std::string>& lines, LineError& error);

}  // namespace besedka::tools
