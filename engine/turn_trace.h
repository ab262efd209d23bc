#pragma once

#include <string>
#include <string_view>

#include "engine/learning.h"

// Texts are Windows-1251 bytes.
namespace besedka::engine {

/// The stage of the cascade that chose the reply.
enum class TurnStage { kRepetition, kAbuse, kLongInput, kLookup, kFallback };

/// The random line a stage drew from a reply or answer list.
struct ReplyDraw {
  std::string_view file;  ///< as the program names it, e.g. "Base\Povtor.Dat"
  int lines = 0;          ///< the list's line count, the bound of the draw
  int index = 0;          ///< the line drawn
};

/// How a completed turn went: the path through the cascade and every random
/// draw it made, so that a user can be told why the program answered as it
/// did. Filled by Conversation::Turn; changes nothing in the turn.
struct TurnTrace {
  std::string input;           ///< the input line's text
  std::string input_upper;     ///< `InputUpper`
  std::string phrase;          ///< `Phrase`
  std::string prev_user_line;  ///< the display line the repetition check compared with
  std::string prev_reply;      ///< `PrevReply` as the turn found it
  TurnStage stage = TurnStage::kFallback;
  int abuse_entry = -1;  ///< the abuse-list line found (kAbuse)
  int gate_draw = -1;    ///< the gate's draw 0..5; -1 when the gate was not reached
  ReplyDraw reply_draw;  ///< kRepetition, kAbuse, kLongInput, kFallback
  int key_line = -1;     ///< kLookup: the phrase-base line that answered
  std::string key_line_text;
  int answer_count = 0;      ///< kLookup: c, the bound of the answer draw
  int answer_drawn = 0;      ///< kLookup: the answer taken, 1 .. max(c, 1)
  LearningOutcome learning;  ///< kFallback
  std::string reply;         ///< `CurrentReply`
};

}  // namespace besedka::engine
