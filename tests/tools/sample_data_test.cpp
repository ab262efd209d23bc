// The sample data in data/Base: all eight files load, and the phrase base is
// laid out so that the first-key-found rule answers each key with its own line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/fixed_lists.h"
#include "engine/phrase_base.h"
#include "engine/text.h"
#include "storage/cp1251.h"
#include "storage/line_list.h"

namespace besedka::tools {
namespace {

namespace fs = std::filesystem;

// Files are read from the source tree's data/Base through BESEDKA_SOURCE_DIR, so the tests do not
// depend on the working directory.
storage::LineList Load(std::string_view name) {
  storage::LineList list;
  list.LoadFromFile((fs::path(BESEDKA_SOURCE_DIR) / "data" / "Base" / name).string());
  return list;
}

// A phrase as the display shows it: first letter not a lower-case Cyrillic
// one, ending in ".", "!" or "?".
bool LooksDisplayed(std::string_view phrase) {
  // If UpcaseFirst leaves the phrase unchanged, its first letter needs no raising. The empty check
  // also guards back().
  return !phrase.empty() && engine::UpcaseFirst(phrase) == phrase &&
         std::string_view(".!?").find(phrase.back()) != std::string_view::npos;
}

TEST(SampleDataTest, ListsHoldDisplayedPhrasesInTheirSizes) {
  struct Case {
    const char* name;
    int min;
    int max;
  };
  // The two W lists may hold 60 to 1000 phrases, and the other four lists 20 to 100.
  for (const Case& c :
       {Case{"W1.Dat", 60, 1000}, Case{"W2.Dat", 60, 1000}, Case{"X.Dat", 20, 100},
        Case{"Povtor.Dat", 20, 100}, Case{"BigString.Dat", 20, 100},
        Case{"Pause.Dat", 20, 100}}) {
    SCOPED_TRACE(c.name);
    const storage::LineList list = Load(c.name);
    EXPECT_GE(list.GetCount(), c.min);
    EXPECT_LE(list.GetCount(), c.max);
    for (const std::string& line : list.lines()) {
      EXPECT_TRUE(LooksDisplayed(line)) << storage::Cp1251ToUtf8(line);
    }
  }
  // The log file ships empty.
  EXPECT_EQ(Load("Log.Brimox").GetCount(), 0);
}

TEST(SampleDataTest, EveryKeyAnswersItselfFirstWithThreeToEightAnswers) {
  const storage::LineList base = Load("Words.Dat");
  // The base holds the header at index 0 plus at least 2000 key lines.
  ASSERT_GE(base.GetCount(), 2001);
  EXPECT_FALSE(engine::KeyOf(base.Get(0)).has_value());  // the header is no key line
  for (int n = 1; n < base.GetCount(); ++n) {
    const std::string& line = base.Get(n);
    SCOPED_TRACE(storage::Cp1251ToUtf8(line));
    const std::optional<std::string_view> key = engine::KeyOf(line);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(engine::UpcaseCyrillic(*key), *key);
    EXPECT_FALSE(engine::IsAbusive(*key));
    // Finding line n for its own key means no earlier line's key claims it, which the
    // first-key-found search relies on.
    EXPECT_EQ(engine::FindAnsweringLine(base, *key), n);

    // This skips the key and the one character after it, leaving answers that each end with ';'.
    // For "KEY;A.;B.;C.;" that is "A.;B.;C.;", split into A., B. and C. Since the text ends in
    // ';', find never returns npos inside the loop.
    const std::string_view answers = std::string_view(line).substr(key->size() + 1);
    ASSERT_TRUE(answers.ends_with(';'));
    std::vector<std::string_view> split;
    for (std::size_t start = 0; start < answers.size();) {
      const std::size_t end = answers.find(';', start);
      split.push_back(answers.substr(start, end - start));
      start = end + 1;
    }
    EXPECT_GE(split.size(), 3u);
    EXPECT_LE(split.size(), 8u);
    for (const std::string_view answer : split) {
      EXPECT_TRUE(LooksDisplayed(answer)) << storage::Cp1251ToUtf8(answer);
    }
  }
}

TEST(SampleDataTest, EverydayInputsWithoutPunctuationFindAKey) {
  const storage::LineList base = Load("Words.Dat");
  for (const char* input : {"привет", "как дела", "пока", "спасибо", "добрый вечер"}) {
    SCOPED_TRACE(input);
    // The literals are all Cyrillic that Windows-1251 holds, so the conversion is dereferenced
    // directly and then upper-cased to match the stored keys. A result above 0 rules out the
    // header line.
    const std::string upper = engine::UpcaseCyrillic(*storage::Utf8ToCp1251(input));
    EXPECT_GT(engine::FindAnsweringLine(base, upper), 0);
  }
}

}  // namespace
}  // namespace besedka::tools
