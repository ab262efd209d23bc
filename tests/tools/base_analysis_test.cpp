// The phrase-base analysis behind check and stats.
#include "tools/base_analysis.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/fixed_lists.h"
#include "engine/phrase_base.h"
#include "tests/tools/tool_run.h"

namespace besedka::tools {
namespace {

using testing::W;

storage::LineList Base(const std::vector<std::string>& utf8_lines) {
  std::vector<std::string> lines;
  for (const std::string& line : utf8_lines) lines.push_back(W(line));
  return storage::LineList(std::move(lines));
}

TEST(AnalysePhraseBase, FindsEveryKindOfProblemOnItsLine) {
  const storage::LineList base = Base({
      "Фразы",                // 0: the header is never a key
      "ПОКА^Пока!;",          // 1
      "ПОКАЖИ^Смотри.;",      // 2: ПОКА is found in it first
      "ТЫ ДУРАК^Сам.;",       // 3: the abuse screen finds ДУРА
      "Привет^Здравствуй.;",  // 4: never matches the upper-cased input
      "ПУСТО.^",              // 5: no answers
      "без разделителя",      // 6
      "",                     // 7
      "ОТКРЫТО^а;б",          // 8: «б» is never chosen
      "ААБ^q;",               // 9
      "АААБ^w;",              // 10: holds ААБ, but the scan misses it there
      "ХААБ^e;",              // 11: the scan finds ААБ
      "ПОКА^ещё;",            // 12: a second ПОКА is shadowed by the first
      "СУКАЖИ^",              // 13: without answers it is reported as such only
  });
  const std::vector<std::pair<int, LineProblem>> expected = {
      {2, LineProblem::kShadowed},   {3, LineProblem::kAbusiveKey}, {4, LineProblem::kLowerCaseKey},
      {5, LineProblem::kNoAnswers},  {6, LineProblem::kNoKey},      {7, LineProblem::kNoKey},
      {8, LineProblem::kOpenAnswer}, {11, LineProblem::kShadowed},  {12, LineProblem::kShadowed},
      {13, LineProblem::kNoAnswers},
  };
  const std::vector<LineFinding> findings = AnalysePhraseBase(base);
  std::vector<std::pair<int, LineProblem>> got;
  for (const LineFinding& finding : findings) got.emplace_back(finding.line, finding.problem);
  EXPECT_EQ(got, expected);
  for (const LineFinding& finding : findings) {
    SCOPED_TRACE(finding.line);
    if (finding.problem == LineProblem::kShadowed) {
      EXPECT_EQ(finding.other, finding.line == 11 ? 9 : 1);
    } else if (finding.problem == LineProblem::kAbusiveKey) {
      EXPECT_EQ(engine::AbuseList().Get(finding.other), W("ДУРА"));
    }
  }
}

// The automaton must give exactly what the program's own lookup gives when a
// key is typed as it stands: on random bases over three letters, where keys
// hold one another and the fragment scan's misses are frequent.
TEST(AnalysePhraseBase, ShadowingIsTheLookupsOwnAnswerForEveryKey) {
  std::mt19937 random(42);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> lines = {"header"};
    const int keys = 1 + static_cast<int>(random() % 30);
    for (int k = 0; k < keys; ++k) {
      std::string key;
      const int length = 1 + static_cast<int>(random() % 5);
      for (int i = 0; i < length; ++i) key += "ABC"[random() % 3];
      lines.push_back(key + (random() % 4 == 0 ? "^" : "^x;"));
    }
    const storage::LineList base(lines);
    std::vector<int> shadowed_by(lines.size(), -1);
    for (const LineFinding& finding : AnalysePhraseBase(base)) {
      if (finding.problem == LineProblem::kShadowed) shadowed_by[finding.line] = finding.other;
    }
    for (int n = 1; n < base.GetCount(); ++n) {
      SCOPED_TRACE(::testing::PrintToString(lines) + " line " + std::to_string(n));
      const int answering = engine::FindAnsweringLine(base, *engine::KeyOf(base.Get(n)));
      const bool expected = engine::HasAnswers(base.Get(n)) && answering < n;
      EXPECT_EQ(shadowed_by[n], expected ? answering : -1);
    }
  }
}

}  // namespace
}  // namespace besedka::tools
