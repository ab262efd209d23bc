/*
 * Builds a large, repeatable phrase base in memory for the storage benchmarks. Phrase strings
 * together random words from a fixed list in UTF-8, adds an optional end mark, and converts the
 * result to Windows-1251. SamplePhraseBase draws every line from one generator seeded by its
 * argument. The first phrase of each line is upper-cased by Upper and becomes the key, and the
 * phrases after it are the answers, each followed by ";".
 */
#include "bench/storage/sample_phrase_base.h"

#include <random>
#include <string_view>

#include "storage/cp1251.h"

namespace besedka::bench {
namespace {

constexpr std::string_view kWords[] = {
    "привет",    "как",      "дела",      "погода",    "сегодня",    "завтра",   "хорошо",
    "плохо",     "отлично",  "нормально", "спасибо",   "пожалуйста", "что",      "где",
    "когда",     "почему",   "зачем",     "ты",        "я",          "мы",       "вы",
    "они",       "любишь",   "делаешь",   "думаешь",   "знаешь",     "хочешь",   "можешь",
    "музыку",    "книги",    "фильмы",    "кошек",     "собак",      "чай",      "кофе",
    "борщ",      "пельмени", "пирожки",   "солнце",    "дождь",      "снег",     "ветер",
    "лето",      "зима",     "весна",     "осень",     "работа",     "учёба",    "дома",
    "на",        "в",        "с",         "и",         "а",          "но",       "очень",
    "немного",   "всегда",   "никогда",   "иногда",    "конечно",    "наверное", "точно",
    "интересно", "скучно",   "весело",    "грустно",   "друг",       "подруга",  "мама",
    "папа",      "брат",     "сестра",    "город",     "деревня",    "море",     "лес",
    "река",      "горы",     "компьютер", "программа", "беседа",     "разговор", "вопрос",
    "ответ",     "слово",    "фраза",     "мысль",     "идея",       "мечта",    "планы",
    "выходные",  "отпуск",   "праздник",  "подарок",   "вечером",    "утром",    "днём",
    "ночью",     "гулять",   "читать",    "играть",    "спать",      "есть",     "пить",
    "смотреть",  "слушать",  "говорить",  "молчать",   "ёжик",       "ёлка",     "объявление",
};
// The empty entry leaves a phrase with no end mark. The longer entries put two or three marks at
// the end.
constexpr std::string_view kStatementEnds[] = {".", "!", "?", "...", "?!", ""};

std::string Phrase(std::mt19937& random, int min_words, int max_words) {
  std::uniform_int_distribution<int> count(min_words, max_words);
  std::uniform_int_distribution<std::size_t> word(0, std::size(kWords) - 1);
  std::uniform_int_distribution<std::size_t> end(0, std::size(kStatementEnds) - 1);
  std::string utf8;
  const int words = count(random);
  for (int i = 0; i < words; ++i) {
    // About one separator in eight is a comma, which the next step follows with a space. The rest
    // are single spaces.
    if (i > 0) utf8.push_back(random() % 8 == 0 ? ',' : ' ');
    if (utf8.back() == ',') utf8.push_back(' ');
    utf8.append(kWords[word(random)]);
  }
  // The end mark is drawn after all the words. One draw in six gives no mark at all.
  utf8.append(kStatementEnds[end(random)]);
  // The dereference relies on every listed word converting to Windows-1251.
  return *storage::Utf8ToCp1251(utf8);
}

// Upper case of the Cyrillic letters as keys are stored; Latin stays.
std::string Upper(std::string text) {
  for (char& c : text) {
    const auto b = static_cast<unsigned char>(c);
    // `b` holds the byte as it was before this loop step, so the two tests never both act on one
    // byte. For example, 0xE0 becomes 0xC0.
    if (b >= 0xE0) c = static_cast<char>(b - 0x20);
    if (b == 0xB8) c = static_cast<char>(0xA8);
  }
  return text;
}

}  // namespace

// A fixed seed gives the same lines on every call. The draws come in a set order: key phrase, then
// answer count, then each answer. Reordering them changes every line after the first.
std::vector<std::string> SamplePhraseBase(int keys, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> answers(2, 5);
  std::vector<std::string> lines;
  // One extra slot is reserved for the header line.
  lines.reserve(static_cast<std::size_t>(keys) + 1);
  lines.push_back(*storage::Utf8ToCp1251("База фраз Беседки"));
  for (int k = 0; k < keys; ++k) {
    std::string line = Upper(Phrase(random, 1, 4)) + "^";
    const int count = answers(random);
    for (int a = 0; a < count; ++a) line += Phrase(random, 1, 4) + ";";
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace besedka::bench
