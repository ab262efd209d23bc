// The cost of besedka-base on a large Base: the phrase-base analysis behind
// check and stats, alone; and, with --write-base, a Base and a dialogue for
// the end-to-end timings of bench/tools/run.sh.
//
// The phrase base is what years of learning leave: a header, then key lines
// of two to four upper-case Russian words with the end punctuation every
// learned key has, each with a few answers. The dialogue's lines carry no
// punctuation of their own, so no key is ever found in them and every line
// goes through the whole learning: the most work a line can cost.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text.h"
#include "storage/cp1251.h"
#include "storage/line_list.h"
#include "storage/rtf.h"
#include "tools/base_analysis.h"

namespace besedka::bench {
namespace {

constexpr std::string_view kWords[] = {
    "привет", "как",     "дела",   "что",      "ты",      "делаешь",  "сегодня", "завтра",
    "вчера",  "хорошо",  "плохо",  "погода",   "на",      "улице",    "любишь",  "музыку",
    "кино",   "книги",   "меня",   "зовут",    "тебя",    "где",      "живёшь",  "работаешь",
    "давно",  "здесь",   "почему", "когда",    "сколько", "тебе",     "лет",     "скучно",
    "весело", "думаешь", "знаешь", "говоришь", "быстрее", "медленно", "человек", "друг",
    "собака", "кошка",   "утром",  "вечером",  "ночью",   "опять",    "снова",   "конечно",
    "может",  "быть",    "очень",  "совсем",   "немного", "расскажи", "о",       "себе",
    "мне",    "дом",     "море",   "лес",      "река",    "город",    "чай",     "кофе",
};

std::string Words(std::mt19937& random, int min, int max) {
  std::uniform_int_distribution<int> count(min, max);
  std::uniform_int_distribution<std::size_t> word(0, std::size(kWords) - 1);
  std::string text;
  for (int i = count(random); i > 0; --i) {
    if (!text.empty()) text += ' ';
    text += *storage::Utf8ToCp1251(kWords[word(random)]);
  }
  return text;
}

char End(std::mt19937& random) { return ".?!."[random() % 4]; }

std::string Answer(std::mt19937& random) {
  return engine::PunctuateEnd(engine::UpcaseFirst(Words(random, 2, 4) + End(random)));
}

std::vector<std::string> PhraseBase(int keys) {
  std::mt19937 random(1035);
  std::vector<std::string> lines{*storage::Utf8ToCp1251("Фразы, выученные программой")};
  for (int k = 0; k < keys; ++k) {
    std::string line = engine::UpcaseCyrillic(Words(random, 2, 4)) + End(random) + "^";
    for (int a = 2 + static_cast<int>(random() % 3); a > 0; --a) line += Answer(random) + ";";
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> AnswerList(int lines, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::string> list;
  for (int n = 0; n < lines; ++n) list.push_back(Answer(random));
  return list;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// DIR/Base with a phrase base of `keys` keys (RTF, as the program leaves it)
// and every other data file, and DIR/dialogue.txt of `lines` lines in UTF-8
// with a blank line after every 20.
void WriteBase(const std::filesystem::path& dir, int keys, int lines) {
  std::filesystem::create_directories(dir / "Base");
  WriteFile(dir / "Base" / "Words.Dat", storage::WriteRtf(PhraseBase(keys)));
  WriteFile(dir / "Base" / "W1.Dat", storage::WriteRtf(AnswerList(1000, 1)));
  WriteFile(dir / "Base" / "W2.Dat", storage::WriteRtf(AnswerList(1000, 2)));
  for (const char* name : {"X.Dat", "Povtor.Dat", "BigString.Dat", "Pause.Dat"}) {
    WriteFile(dir / "Base" / name, storage::WriteRtf(AnswerList(15, 3)));
  }
  WriteFile(dir / "Base" / "Log.Brimox", "");
  std::mt19937 random(77);
  std::string dialogue;
  for (int n = 0; n < lines; ++n) {
    dialogue += storage::Cp1251ToUtf8(Words(random, 3, 6)) + "\n";
    if (n % 20 == 19) dialogue += "\n";
  }
  WriteFile(dir / "dialogue.txt", dialogue);
}

void BM_AnalysePhraseBase(benchmark::State& state) {
  const storage::LineList base(PhraseBase(static_cast<int>(state.range(0))));
  std::size_t findings = 0;
  for (auto _ : state) {
    findings = tools::AnalysePhraseBase(base).size();
    benchmark::DoNotOptimize(findings);
  }
  state.counters["findings"] = static_cast<double>(findings);
}

BENCHMARK(BM_AnalysePhraseBase)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace besedka::bench

int main(int argc, char** argv) {
  // --write-base=DIR [--keys=N] [--lines=M]: the data for run.sh, then exit.
  std::string dir;
  int keys = 100'000;
  int lines = 100'000;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--write-base=")) dir = arg.substr(13);
    if (arg.starts_with("--keys=")) keys = std::atoi(argv[i] + 7);
    if (arg.starts_with("--lines=")) lines = std::atoi(argv[i] + 8);
  }
  if (!dir.empty()) {
    besedka::bench::WriteBase(dir, keys, lines);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
