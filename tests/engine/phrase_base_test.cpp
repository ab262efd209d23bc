#include "engine/phrase_base.h"

#include <gtest/gtest.h>

#include "tests/engine/engine_test_support.h"

namespace besedka::engine {
namespace {

using testing::U;
using testing::W;

// Answers a fixed draw and remembers the bound it was asked for.
class OneDraw : public Random {
 public:
  explicit OneDraw(int value) : value_(value) {}
  void Reseed() override {}
  int Below(int n) override {
    bound = n;
    return value_;
  }
  int bound = -1;

 private:
  int value_;
};

TEST(KeyOf, TakesEverythingBeforeTheFirstSeparatorAfterTheFirstCharacter) {
  const struct {
    const char* line;
    std::optional<std::string> key;
  } cases[] = {
      {"КЛЮЧ^а;б;", "КЛЮЧ"},
      {"КЛЮЧ^", "КЛЮЧ"},
      {"^А^б;", "^А"},  // a "^" in the first position belongs to the key
      {"А;Б^в;", "А;Б"},
      {"^", std::nullopt},
      {"^^", "^"},
      {"", std::nullopt},
      {"БЕЗ РАЗДЕЛИТЕЛЯ", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string line = W(c.line);
    const std::optional<std::string_view> key = KeyOf(line);
    ASSERT_EQ(key.has_value(), c.key.has_value());
    if (key) {
      EXPECT_EQ(U(*key), *c.key);
    }
  }
}

TEST(ChooseAnswer, CountsEverySemicolonAndStartsAfterTheChosenOne) {
  const struct {
    const char* line;
    int draw;
    int bound;  // the number of ";" in the whole line
    const char* answer;
  } cases[] = {
      {"КЛЮЧ^а1;а2;а3;", 0, 3, "а1"},
      {"КЛЮЧ^а1;а2;а3;", 1, 3, "а2"},
      {"КЛЮЧ^а1;а2;а3;", 2, 3, "а3"},
      {"А;Б^в;", 0, 2, "в"},
      {"А;Б^в;", 1, 2, "Б^в"},  // the ";" of the key counts
      {"К^;х;", 0, 2, ";х"},    // the character at the start is always taken
      {"К^;х;", 1, 2, "х"},
      {"К^а;б", 0, 1, "а"},    // text after the last ";" is never chosen
      {"К^абв", 0, 0, "абв"},  // no ";" at all: up to the end of the line
      {"К^а;;", 1, 2, ";"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " draw " + std::to_string(c.draw));
    OneDraw random(c.draw);
    EXPECT_EQ(U(ChooseAnswer(W(c.line), random)), c.answer);
    EXPECT_EQ(random.bound, c.bound);
  }
}

TEST(FindAnsweringLine, TakesTheFirstLineWithAnswersWhoseKeyIsInTheInput) {
  const storage::LineList base({
      W("ПРИВЕТ^заголовок;"),  // line 0 is never a key
      W("ПРИВЕТ.^"),           // no answers: skipped
      W(""),
      W("БЕЗ РАЗДЕЛИТЕЛЯ"),
      W("ДА^да;"),
      W("ПРИВЕТ^привет;"),
  });
  const struct {
    const char* input_upper;
    int line;
  } cases[] = {
      {"ПРИВЕТ.", 5},    {"ЗДАНИЕ", 4},
      {"ДА, ПРИВЕТ", 4},  // first in file order, not the longest
      {"ПРИВЕ", -1},     {"БЕЗ РАЗДЕЛИТЕЛЯ", -1},
      {"ДДА", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input_upper);
    EXPECT_EQ(FindAnsweringLine(base, W(c.input_upper)), c.line);
  }
  EXPECT_EQ(FindAnsweringLine(storage::LineList({W("ДА^да;")}), W("ДА")), -1);
  EXPECT_EQ(FindAnsweringLine(storage::LineList(), W("ДА")), -1);
}

TEST(FindKeyLine, FindsTheFirstLineWhoseKeyIsExactlyTheText) {
  const storage::LineList base({W("ПРИВЕТ^"), W("ДА^да;"), W("ДАЙ^"), W("^А^б;"), W("А^Б^в;"),
                                W("без ключа"), W("ДА^ещё;")});
  const struct {
    const char* key;
    int line;
  } cases[] = {
      {"ДА", 1},      {"ДАЙ", 2},  {"^А", 3},  // a "^" in the first position belongs to the key
      {"А", 4},       {"А^Б", -1},             // a key never holds a later "^"
      {"ПРИВЕТ", -1},                          // line 0 is the header
      {"Д", -1},      {"", -1},    {"без ключа", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(FindKeyLine(base, W(c.key)), c.line);
  }
}

}  // namespace
}  // namespace besedka::engine
