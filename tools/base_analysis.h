#pragma once

#include <string_view>
#include <vector>

#include "storage/line_list.h"

// Lines are Windows-1251 bytes; line numbers are indices in the list (the
// header is 0), as the engine counts them.
namespace besedka::tools {

/// Why a line of the phrase base does not do what it seems to.
enum class LineProblem {
  kNoKey,       ///< no "^" after the first character: the lookup skips the line
  kOpenAnswer,  ///< text after the last ";": never chosen, or merged with an answer attached later
  kLowerCaseKey,  ///< a key with letters the input never has (it is upper-cased): never found
  kNoAnswers,     ///< a key line ending in "^": the lookup skips it
  kAbusiveKey,    ///< typed, the key meets the abuse screen first
  kShadowed,      ///< typed, the key is answered by an earlier line
};

struct LineFinding {
  int line = 0;
  LineProblem problem = LineProblem::kNoKey;
  /// kAbusiveKey: the abuse-list line found; kShadowed: the line that answers.
  int other = -1;
};

/// True for the problems that keep a key from ever answering.
bool KeepsKeyFromAnswering(LineProblem problem);

/// Every problem of the phrase base's lines 1..count-1, in line order. A
/// line has at most one problem with how it reads (no key, open answer) and
/// one that keeps its key from answering, the first that applies of: not
/// upper-case, no answers, abusive, shadowed.
///
/// Shadowed means the key, typed as it stands, is answered by an earlier
/// line: the first earlier line with answers whose key FindFragment finds in
/// it. One automaton over all keys finds the candidates in a single pass,
/// each confirmed with FindFragment, so a base of 100,000 keys takes a
/// fraction of a second.
std::vector<LineFinding> AnalysePhraseBase(const storage::LineList& base);

}  // namespace besedka::tools
