// Cost of the conversation on large phrase bases: a whole learning turn
// (lookup, fallback reply, four phrase-base loads and two saves) and the key
// scan alone, plus the phrase-base load and save it is made of.
//
// The bases are generated at run time in a temporary folder: realistic key
// lines of upper-case Russian words with end punctuation and two to four
// answers, about 280 bytes of RTF per line.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/conversation.h"
#include "engine/phrase_base.h"
#include "engine/random.h"
#include "engine/text.h"
#include "storage/cp1251.h"
#include "storage/line_list.h"
#include "storage/rtf.h"

namespace besedka::engine {
namespace {

std::string W(std::string_view utf8) { return storage::Utf8ToCp1251(utf8).value_or(""); }

const std::vector<std::string>& Words() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> result;
    for (const char* word :
         {"привет",   "как",       "дела",      "что",       "ты",        "делаешь",   "сегодня",
          "завтра",   "вчера",     "хорошо",    "плохо",     "нормально", "погода",    "на",
          "улице",    "любишь",    "музыку",    "кино",      "книги",     "меня",      "зовут",
          "тебя",     "где",       "живёшь",    "работаешь", "учишься",   "давно",     "здесь",
          "почему",   "когда",     "сколько",   "тебе",      "лет",       "интересно", "скучно",
          "весело",   "думаешь",   "знаешь",    "понимаешь", "говоришь",  "отвечай",   "быстрее",
          "медленно", "компьютер", "программа", "человек",   "друг",      "собака",    "кошка",
          "утром",    "вечером",   "ночью",     "опять",     "снова",     "конечно",   "наверное",
          "может",    "быть",      "очень",     "совсем",    "немного",   "расскажи",  "о",
          "себе",     "мне"}) {
      result.push_back(W(word));
    }
    return result;
  }();
  return words;
}

std::string WordsJoined(std::mt19937& rng, int count) {
  const auto& words = Words();
  std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ' ';
    text += words[pick(rng)];
  }
  return text;
}

char EndPunctuation(std::mt19937& rng) {
  static constexpr char kEnds[] = {'.', '?', '!', '.'};
  return kEnds[std::uniform_int_distribution<int>(0, 3)(rng)];
}

// Header line, then `keys` key lines. Every key ends in ".", "?" or "!", as
// learned keys do, so an input without end punctuation meets none of them.
std::vector<std::string> MakePhraseBase(int keys) {
  std::mt19937 rng(1035);
  std::vector<std::string> lines{W("Фразы, выученные программой")};
  for (int n = 0; n < keys; ++n) {
    std::string line =
        UpcaseCyrillic(WordsJoined(rng, std::uniform_int_distribution<int>(2, 4)(rng)));
    line += EndPunctuation(rng);
    line += '^';
    const int answers = std::uniform_int_distribution<int>(2, 4)(rng);
    for (int a = 0; a < answers; ++a) {
      line += PunctuateEnd(
          UpcaseFirst(WordsJoined(rng, std::uniform_int_distribution<int>(2, 3)(rng))));
      line += ';';
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> MakeAnswerList(int lines, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<std::string> result;
  for (int n = 0; n < lines; ++n) {
    result.push_back(PunctuateEnd(UpcaseFirst(WordsJoined(rng, 4))) + EndPunctuation(rng));
  }
  return result;
}

// An upper-cased input of exactly 255 characters: sentences of the keys'
// words, separated by commas or (`punctuated`) ended by ".", "?" or "!" after
// a word no key uses, so that no key is found and every key is tried.
std::string LongInput(bool punctuated) {
  const std::string closers[] = {W("дружище"), W("приятель"), W("товарищ"), W("сосед")};
  std::mt19937 rng(7);
  std::string text;
  while (text.size() < 255) {
    text += WordsJoined(rng, 5);
    if (punctuated) {
      text += ' ' + closers[rng() % std::size(closers)] + EndPunctuation(rng);
    } else {
      text += ',';
    }
    text += ' ';
  }
  return UpcaseCyrillic(text.substr(0, 255));
}

// Draws 0 throughout: the gate sends the turn to the length check, and the
// fallback reply is line 0 of its list.
class ZeroRandom : public Random {
 public:
  void Reseed() override {}
  int Below(int) override { return 0; }
};

// A fresh folder with a "Base" directory, current while the benchmark runs.
class BenchFolder {
 public:
  BenchFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "besedka-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    std::filesystem::create_directory(folder_ / "Base");
    std::filesystem::current_path(folder_);
  }
  ~BenchFolder() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  static void Write(const char* file, const std::string& bytes) {
    std::ofstream(std::filesystem::path("Base") / file, std::ios::binary | std::ios::trunc)
        << bytes;
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

constexpr int kAnswerListLines = 1000;

void BM_LearningTurn(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  BenchFolder folder;
  const std::vector<std::string> base = MakePhraseBase(keys);
  const std::string base_rtf = storage::WriteRtf(base);
  const std::string questions_rtf = storage::WriteRtf(MakeAnswerList(kAnswerListLines, 1));
  const std::string statements_rtf = storage::WriteRtf(MakeAnswerList(kAnswerListLines, 2));
  // The previous reply is the key of a line in the middle, so the answer is
  // attached there and that line moves to the end of the file.
  const std::string prev_reply(*KeyOf(base[base.size() / 2]));
  const std::string input = W("ну и что тут скажешь");

  ZeroRandom random;
  Conversation conversation(random);
  for (auto _ : state) {
    state.PauseTiming();
    BenchFolder::Write("Words.Dat", base_rtf);
    BenchFolder::Write("W1.Dat", questions_rtf);
    BenchFolder::Write("W2.Dat", statements_rtf);
    conversation.NewDialogue();
    conversation.state().PrevReply = prev_reply;
    conversation.state().PrevReplyUpper = prev_reply;
    state.ResumeTiming();

    benchmark::DoNotOptimize(conversation.Turn(input));
  }

  // Every iteration must have done the whole learning: a new key and an
  // answer attached to the last line.
  storage::LineList after;
  after.LoadFromFile("Base\\Words.Dat");
  const std::string attached = prev_reply + '^';
  if (after.GetCount() != static_cast<int>(base.size()) + 1 ||
      after.Get(after.GetCount() - 1).rfind(attached, 0) != 0) {
    state.SkipWithError("the turn did not learn as expected");
  }
  state.counters["rtf_MB"] = static_cast<double>(base_rtf.size()) / 1e6;
  state.SetComplexityN(keys);
}

void BM_KeyScan(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const storage::LineList base(MakePhraseBase(keys));
  const std::string input = LongInput(state.range(1) != 0);
  for (auto _ : state) {
    const int line = FindAnsweringLine(base, input);
    if (line != -1) state.SkipWithError("a key was found; the scan did not try every key");
    benchmark::DoNotOptimize(line);
  }
  state.SetComplexityN(keys);
}

// The two storage operations a learning turn repeats: four loads and two
// saves of the phrase base make up most of its cost.
void BM_PhraseBaseLoad(benchmark::State& state) {
  BenchFolder folder;
  const std::string rtf = storage::WriteRtf(MakePhraseBase(static_cast<int>(state.range(0))));
  BenchFolder::Write("Words.Dat", rtf);
  storage::LineList list;
  for (auto _ : state) {
    list.LoadFromFile("Base\\Words.Dat");
    benchmark::DoNotOptimize(list.GetCount());
  }
  state.counters["rtf_MB"] = static_cast<double>(rtf.size()) / 1e6;
}

void BM_PhraseBaseSave(benchmark::State& state) {
  BenchFolder folder;
  BenchFolder::Write("Words.Dat", "");
  const storage::LineList list(MakePhraseBase(static_cast<int>(state.range(0))));
  for (auto _ : state) list.SaveToFile("Base\\Words.Dat");
  state.counters["rtf_MB"] =
      static_cast<double>(std::filesystem::file_size("Base/Words.Dat")) / 1e6;
}

constexpr int kRepetitions = 5;

BENCHMARK(BM_LearningTurn)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_KeyScan)
    ->ArgsProduct({{1'000, 10'000, 100'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PhraseBaseLoad)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PhraseBaseSave)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace besedka::engine

BENCHMARK_MAIN();
