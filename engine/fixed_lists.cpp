#include "engine/fixed_lists.h"

#include <array>
#include <string>
#include <vector>

#include "engine/cp1251_literal.h"
#include "engine/text.h"

namespace besedka::engine {
namespace {

// In list order; the trailing spaces of three entries are part of them.
constexpr std::array<std::string_view, 62> kAbuseEntries = {
    "БЛЯ ",     "БЛЯ,",      "БЛЯ.",   "БЛЯ!",  "БЛЯ?",  "БЛЯДИ",    "БЛЯДЬ",      "БОЛВАН",
    "ВЫРОДК",   "ВЫРОДОК",   "ГАД ",   "ГАД,",  "ГАД.",  "ГАД!",     "ГАДИН",      "ЖЕРТВА АБОРТА",
    "ЕБАТЬ",    "ЕБЛАН",     "ЕБЛО",   "ДЕБИЛ", "ДУРА",  "ДУРОЙ",    "ДУРОЧ",      "ДУРЫ",
    "МАНДА",    "МАНДЮ",     "МРАЗЬ",  "МУДАК", "МУДИЛ", "МУДАЗВОН", "МУДОЗВОН",   "МУРЛО",
    "НЕДОНОСК", "НЕДОНОСОК", "НЕДОУМ", "ПАДЛ",  "ПОДЛ",  "ПИЗД",     "ПОДОН",      "ПРИДУРОК",
    "СУКА",     "СУКИ",      "СУКУ",   "СУЧКА", "СУЧКИ", "СУЧОК",    "ТЕБЯ СОТРУ", "ТРАХАТЬ",
    "ТРАХНУТ",  "УБЛЮД",     "УЁБИЩ",  "УПЫР",  "УРОД",  "ХЕР ",     "ХЕР,",       "ХЕР.",
    "ХЕР!",     "ХЕР?",      "ХУИ",    "ХУЙ",   "ЧУРК",  "Я СОТРУ",
};

constexpr std::array<std::string_view, 13> kFarewells = {
    "АЛОХА",    "ВСЁ ПОКА", "ДО ЗАВТРА", "ДО СВИДАНИЯ", "ДО СКОРОГО", "ДОСВИДАНИЕ", "ЛАДНО, ПОКА",
    "НУ ДАВАЙ", "НУ ПОКА",  "ПОКА",      "ПОКА-ПОКА",   "ПОКЕДОВА",   "ПРОЩАЙ",
};

storage::LineList MakeAbuseList() {
  // The empty first line keeps entry k at line k, matching the scans that start at 1.
  std::vector<std::string> lines{std::string()};
  for (std::string_view entry : kAbuseEntries) lines.push_back(Cp1251Literal(entry));
  return storage::LineList(std::move(lines));
}

storage::LineList MakeFarewellList() {
  std::vector<std::string> lines{std::string()};
  for (std::string_view ending : {"", ".", "!"}) {
    for (std::string_view farewell : kFarewells) {
      lines.push_back(Cp1251Literal(farewell) + std::string(ending));
    }
  }
  return storage::LineList(std::move(lines));
}

}  // namespace

const storage::LineList& AbuseList() {
  // A function-local static is built once, thread-safely, on the first call.
  static const storage::LineList list = MakeAbuseList();
  return list;
}

const storage::LineList& FarewellList() {
  static const storage::LineList list = MakeFarewellList();
  return list;
}

int FindAbuseEntry(std::string_view input_upper) {
  const storage::LineList& list = AbuseList();
  // The first matching entry wins, so the list order decides which index is returned.
  for (int i = 1; i < list.GetCount(); ++i) {
    if (FindFragment(list.Get(i), input_upper)) return i;
  }
  return -1;
}

bool IsAbusive(std::string_view input_upper) { return FindAbuseEntry(input_upper) >= 0; }

bool IsFarewell(std::string_view input_upper) {
  const storage::LineList& list = FarewellList();
  for (int i = 1; i < list.GetCount(); ++i) {
    // Whole-line equality: a farewell inside a longer input does not count.
    if (list.Get(i) == input_upper) return true;
  }
  return false;
}

}  // namespace besedka::engine
