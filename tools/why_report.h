#pragma once

#include <optional>
#include <string>

#include "engine/turn_trace.h"

// Texts in the trace are Windows-1251; reports are UTF-8.
namespace besedka::tools {

/// A turn to explain: one the program took, with its draws, or one worked
/// out beforehand (draws left at -1, every outcome given its chance).
struct Explanation {
  engine::TurnTrace turn;
  bool taken = false;
  /// Worked out: the over-long reply list, when the over-long check can fire.
  std::optional<engine::ReplyDraw> long_input;
};

/// The explanation for a person: the input's forms, then the cascade stage by
/// stage (abuse word, over-long rule, the answering key with every answer's
/// chance or the answer drawn, the fallback list) and what the learning
/// writes. Line numbers count from 1, as in `besedka-base dump`. With
/// `terminal`, texts show their control characters visibly.
std::string ExplainText(const Explanation& explanation, bool terminal);

/// The same as a JSON document.
std::string ExplainJson(const Explanation& explanation);

}  // namespace besedka::tools
