#pragma once

#include <string_view>

#include "engine/data_store.h"

// Utterances are Windows-1251 bytes.
namespace besedka::tools {

/// What a training taught, line by line.
struct TrainCounts {
  long long lines = 0;
  long long empty = 0;     ///< an empty utterance: the turn does nothing
  long long repeated = 0;  ///< the line before the last again: a repetition reply
  long long abusive = 0;   ///< the abuse screen answers
  long long answered = 0;  ///< a key of the phrase base answers
  long long learned = 0;   ///< reached the learning
  long long keys_added = 0;
  long long answers_attached = 0;
  long long question_list = 0;   ///< phrases appended to "Base\W1.Dat"
  long long statement_list = 0;  ///< phrases appended to "Base\W2.Dat"
};

/// Learns from dialogues as the program would have learned had it said each
/// line's predecessor and heard the line: with the engine's own stages and
/// learning, on the files of `files`. Every line is normalised as the
/// program normalises input; the over-long rule is taken as not firing.
class Trainer {
 public:
  explicit Trainer(engine::DataStore& files) : files_(files) {}

  /// Line i of a dialogue: `line`, after `previous` (line i-1, the program's
  /// reply) and `before_previous` (line i-2, the user's previous line), each
  /// empty when the dialogue has none. Throws storage::FileError.
  void Hear(std::string_view before_previous, std::string_view previous, std::string_view line);

  const TrainCounts& counts() const { return counts_; }

 private:
  engine::DataStore& files_;
  TrainCounts counts_;
};

}  // namespace besedka::tools
