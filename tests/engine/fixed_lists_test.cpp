#include "engine/fixed_lists.h"

#include <gtest/gtest.h>

#include "engine/text.h"
#include "tests/engine/engine_test_support.h"

namespace besedka::engine {
namespace {

using testing::U;
using testing::W;

TEST(AbuseList, HoldsSixtyTwoUpperCaseEntriesAfterAnEmptyLine) {
  const storage::LineList& list = AbuseList();
  ASSERT_EQ(list.GetCount(), 63);
  EXPECT_EQ(list.Get(0), "");
  std::vector<std::string> ending_in_space;
  for (int i = 1; i < list.GetCount(); ++i) {
    ASSERT_FALSE(list.Get(i).empty());
    EXPECT_EQ(UpcaseCyrillic(list.Get(i)), list.Get(i)) << U(list.Get(i));
    // Exactly three entries end in a space. Such an entry matches only where a space follows the
    // word in the input.
    if (list.Get(i).back() == ' ') ending_in_space.push_back(U(list.Get(i)));
  }
  EXPECT_EQ(ending_in_space, (std::vector<std::string>{"БЛЯ ", "ГАД ", "ХЕР "}));
  EXPECT_EQ(U(list.Get(1)), "БЛЯ ");
  EXPECT_EQ(U(list.Get(16)), "ЖЕРТВА АБОРТА");
  EXPECT_EQ(U(list.Get(51)), "УЁБИЩ");
  EXPECT_EQ(U(list.Get(62)), "Я СОТРУ");
}

TEST(AbuseScreen, MatchesEntriesAnywhereInTheUpperCasedInput) {
  const struct {
    const char* input;
    bool abusive;
  } cases[] = {
      {"ты дурак", true},  // ДУРА inside a longer word
      {"подлодка", true},  // ПОДЛ
      {"гад ты", true},    // "ГАД " with its space
      {"ты гад", false},   // no space after the word, no added punctuation
      {"ты гад!", true},
      {"ты гад.", true},
      {"ты гад?", false},  // there is no "ГАД?"
      {"гадина", true},
      {"гады", false},
      {"ггад ты", false},  // the scan misses "ГАД " after a second Г
      {"ДУРА", true},
      {"дура", true},
      {"бля", false},
      {"бля буду", true},
      {"хер?", true},
      {"уёбище", true},  // ё is upper-cased to Ё
      {"жертва аборта", true},
      {"жертва", false},
      {"привет, как дела?", false},
  };
  // The input is upper-cased before the check, so "дура" and "ДУРА" behave alike. An entry may sit
  // anywhere in the input: "подлодка" matches through "ПОДЛ".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(IsAbusive(UpcaseCyrillic(W(c.input))), c.abusive);
  }
}

TEST(FarewellList, HoldsThirteenFarewellsPlainWithFullStopAndWithExclamation) {
  const storage::LineList& list = FarewellList();
  ASSERT_EQ(list.GetCount(), 40);
  EXPECT_EQ(list.Get(0), "");
  EXPECT_EQ(U(list.Get(1)), "АЛОХА");
  EXPECT_EQ(U(list.Get(13)), "ПРОЩАЙ");
  for (int i = 1; i <= 13; ++i) {
    EXPECT_EQ(list.Get(i + 13), list.Get(i) + ".");
    EXPECT_EQ(list.Get(i + 26), list.Get(i) + "!");
  }
}

TEST(FarewellTest, ComparesTheWholeUpperCasedInput) {
  const struct {
    const char* input;
    bool farewell;
  } cases[] = {
      {"пока", true},         {"Пока.", true},       {"ПОКА!", true},     {"пока!!", false},
      {"пока?", false},       {"пока ", false},      {"ну, пока", false}, {"ну пока", true},
      {"ладно, пока!", true}, {"всё пока", true},    {"все пока", false}, {"пока-пока.", true},
      {"досвидание", true},   {"до свидания", true}, {"алоха!", true},    {"прощай", true},
      {"pока", false},        {"", false},
  };
  // Unlike the abuse screen, the whole upper-cased input must equal a list line. A trailing space,
  // "!!" or "?" makes "пока" fail. The Latin p in "pока" also makes it differ.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(IsFarewell(UpcaseCyrillic(W(c.input))), c.farewell);
  }
}

}  // namespace
}  // namespace besedka::engine
