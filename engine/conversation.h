#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/clock.h"
#include "engine/color.h"
#include "engine/dialog_display.h"
#include "engine/random.h"
#include "engine/turn_trace.h"
#include "storage/line_list.h"

// All conversation text is Windows-1251 bytes.
namespace besedka::engine {

/// The reply gate draws below this bound; the over-long check fires on a
/// `Phrase` of at least kLongPhrase characters.
inline constexpr int kGateBound = 6;
inline constexpr std::size_t kLongPhrase = 110;

/// The gate sends draws 1 and 5 (one turn in three) straight to the lookup,
/// past the over-long check.
constexpr bool GateSkipsLengthCheck(int draw) { return draw == 1 || draw == 5; }

/// The state that outlives a turn.
struct TurnState {
  std::string CurrentReply;
  std::string PrevReply;
  std::string PrevReplyUpper;
  std::string InputUpper;
  std::int32_t IdleCount = 0;
  ColorCode UserColorCode = 0;
  ColorCode CpuColorCode = 0;
};

/// The conversation: dialog display, transcript, turn state, and the
/// operations the window (or the terminal chat) calls. Data files are read
/// from "Base" in the current directory at the moment a stage needs them.
/// Every operation lets storage::FileError pass; what was saved before the
/// failure stays saved, and the output block of a failed turn does not happen.
class Conversation {
 public:
  explicit Conversation(Random& random) : random_(random) {}

  struct TurnOutcome {
    bool done = false;      ///< the output block ran: the caller clears the input line
    bool farewell = false;  ///< the input is a farewell: the caller starts the close-down
  };

  /// A turn on the input line's text. An empty input does nothing.
  TurnOutcome Turn(std::string_view input);

  /// One idle second. Returns true when a remark was added to the display.
  bool IdleTick();

  /// Takes back the last display line (the transcript keeps it).
  void Undo();

  /// Clears the display and the transcript; the turn state stays.
  void NewDialogue();

  /// Loads the phrase base `name` (holding the Base lock) and returns its line
  /// count minus one.
  static int LearnedPhraseCount(std::string_view name);

  /// Appends the exit block to "Base\Log.Brimox" (both files loaded first,
  /// the date line built from `clock` in between). Closing the window is the
  /// caller's job, after this returned without an error.
  void WriteExitLog(Clock& clock);

  /// How the last completed turn went; empty before the first.
  const TurnTrace& last_turn() const { return last_turn_; }

  TurnState& state() { return state_; }
  const TurnState& state() const { return state_; }
  DialogDisplay& display() { return display_; }
  const DialogDisplay& display() const { return display_; }
  const storage::LineList& transcript() const { return transcript_; }

 private:
  /// The phrase-base lookup: loads the base into `work`; on a hit sets
  /// CurrentReply to one of the answering line's answers.
  bool LookUp(storage::LineList& work, TurnTrace& trace);

  /// A random line of a file, loaded into `list` first; line 0 counts, and
  /// an empty file gives the empty text.
  std::string RandomLine(storage::LineList& list, std::string_view name, TurnTrace& trace);

  Random& random_;
  TurnState state_;
  TurnTrace last_turn_;
  DialogDisplay display_;
  storage::LineList transcript_;
};

}  // namespace besedka::engine
