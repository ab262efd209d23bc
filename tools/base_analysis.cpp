#include "tools/base_analysis.h"

#include <optional>
#include <string>
#include <unordered_set>

#include "engine/fixed_lists.h"
#include "engine/phrase_base.h"
#include "engine/text.h"
#include "tools/key_automaton.h"

namespace besedka::tools {
namespace {

// Pattern numbers below kAbuseBase are phrase-base lines; from it on,
// abuse-list lines.
constexpr int kAbuseBase = 1 << 30;

bool IsUpperCase(std::string_view key) { return engine::UpcaseCyrillic(key) == key; }

// Each key with answers once, numbered by its first line (a later line with
// the same key is never the first found), and every abuse-list entry.
std::vector<std::pair<std::string_view, int>> Patterns(const storage::LineList& base) {
  std::vector<std::pair<std::string_view, int>> patterns;
  patterns.reserve(static_cast<std::size_t>(base.GetCount()) + 62);
  std::unordered_set<std::string_view> keys;
  for (int n = 1; n < base.GetCount(); ++n) {
    const std::string& line = base.Get(n);
    if (!engine::HasAnswers(line)) continue;
    const std::string_view key = *engine::KeyOf(line);
    if (keys.insert(key).second) patterns.emplace_back(key, n);
  }
  const storage::LineList& abuse = engine::AbuseList();
  for (int i = 1; i < abuse.GetCount(); ++i) patterns.emplace_back(abuse.Get(i), kAbuseBase + i);
  return patterns;
}

// The first abuse-list line and the first earlier answering line found in
// each key, over all keys in one pass.
class Reach {
 public:
  explicit Reach(const storage::LineList& base) : base_(base), automaton_(Patterns(base)) {}

  /// For the key of line `line`: the first abuse entry and the first
  /// earlier answering line found in it by FindFragment (-1 when none).
  std::pair<int, int> Of(int line, std::string_view key) const {
    int abuse = -1;
    int shadow = -1;
    automaton_.Find(key, [&](int id) {
      if (id >= kAbuseBase) {
        const int entry = id - kAbuseBase;
        if ((abuse < 0 || entry < abuse) &&
            engine::FindFragment(engine::AbuseList().Get(entry), key)) {
          abuse = entry;
        }
      } else if (id < line && (shadow < 0 || id < shadow) &&
                 engine::FindFragment(*engine::KeyOf(base_.Get(id)), key)) {
        shadow = id;
      }
    });
    return {abuse, shadow};
  }

 private:
  const storage::LineList& base_;
  KeyAutomaton automaton_;
};

std::optional<LineProblem> KeyProblem(std::string_view line, std::string_view key) {
  if (!IsUpperCase(key)) return LineProblem::kLowerCaseKey;
  if (!engine::HasAnswers(line)) return LineProblem::kNoAnswers;
  return std::nullopt;
}

}  // namespace

bool KeepsKeyFromAnswering(LineProblem problem) {
  return problem != LineProblem::kNoKey && problem != LineProblem::kOpenAnswer;
}

std::vector<LineFinding> AnalysePhraseBase(const storage::LineList& base) {
  const Reach reach(base);
  std::vector<LineFinding> findings;
  for (int n = 1; n < base.GetCount(); ++n) {
    const std::string& line = base.Get(n);
    const std::optional<std::string_view> key = engine::KeyOf(line);
    if (!key) {
      findings.push_back({n, LineProblem::kNoKey});
      continue;
    }
    if (engine::HasAnswers(line) && line.back() != ';') {
      findings.push_back({n, LineProblem::kOpenAnswer});
    }
    if (const std::optional<LineProblem> problem = KeyProblem(line, *key)) {
      findings.push_back({n, *problem});
      continue;
    }
    const auto [abuse, shadow] = reach.Of(n, *key);
    if (abuse >= 0) {
      findings.push_back({n, LineProblem::kAbusiveKey, abuse});
    } else if (shadow >= 0) {
      findings.push_back({n, LineProblem::kShadowed, shadow});
    }
  }
  return findings;
}

}  // namespace besedka::tools
