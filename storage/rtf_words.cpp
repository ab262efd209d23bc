#include "storage/rtf_words.h"

#include <algorithm>
#include <iterator>

namespace besedka::storage::rtf {
namespace {

// Sorted by name for binary search. Destinations listed as kSkipGroup hold no
// text of the document (tables, pictures, metadata, field instructions,
// headers and footers, list labels); \fldrslt is not among them, so the shown
// result of a field is kept.
constexpr Word kWords[] = {
    {"aftncn", Action::kSkipGroup},
    {"aftnsep", Action::kSkipGroup},
    {"aftnsepc", Action::kSkipGroup},
    {"author", Action::kSkipGroup},
    {"bin", Action::kBin},
    {"bkmkend", Action::kSkipGroup},
    {"bkmkstart", Action::kSkipGroup},
    {"bullet", Action::kByte, 0x95},
    {"buptim", Action::kSkipGroup},
    {"cell", Action::kByte, 0x09},
    {"colorschememapping", Action::kSkipGroup},
    {"colortbl", Action::kSkipGroup},
    {"comment", Action::kSkipGroup},
    {"company", Action::kSkipGroup},
    {"creatim", Action::kSkipGroup},
    {"datafield", Action::kSkipGroup},
    {"datastore", Action::kSkipGroup},
    {"doccomm", Action::kSkipGroup},
    {"docvar", Action::kSkipGroup},
    {"emdash", Action::kByte, 0x97},
    {"emspace", Action::kByte, 0x20},
    {"endash", Action::kByte, 0x96},
    {"enspace", Action::kByte, 0x20},
    {"falt", Action::kSkipGroup},
    {"filetbl", Action::kSkipGroup},
    {"fldinst", Action::kSkipGroup},
    {"fonttbl", Action::kSkipGroup},
    {"footer", Action::kSkipGroup},
    {"footerf", Action::kSkipGroup},
    {"footerl", Action::kSkipGroup},
    {"footerr", Action::kSkipGroup},
    {"footnote", Action::kSkipGroup},
    {"ftncn", Action::kSkipGroup},
    {"ftnsep", Action::kSkipGroup},
    {"ftnsepc", Action::kSkipGroup},
    {"generator", Action::kSkipGroup},
    {"header", Action::kSkipGroup},
    {"headerf", Action::kSkipGroup},
    {"headerl", Action::kSkipGroup},
    {"headerr", Action::kSkipGroup},
    {"info", Action::kSkipGroup},
    {"keywords", Action::kSkipGroup},
    {"latentstyles", Action::kSkipGroup},
    {"ldblquote", Action::kByte, 0x93},
    {"line", Action::kEndLine},
    {"listoverridetable", Action::kSkipGroup},
    {"listpicture", Action::kSkipGroup},
    {"listtable", Action::kSkipGroup},
    {"listtext", Action::kSkipGroup},
    {"lquote", Action::kByte, 0x91},
    {"mmathPr", Action::kSkipGroup},
    {"nonshppict", Action::kSkipGroup},
    {"objclass", Action::kSkipGroup},
    {"objdata", Action::kSkipGroup},
    {"objname", Action::kSkipGroup},
    {"operator", Action::kSkipGroup},
    {"page", Action::kEndLine},
    {"par", Action::kEndLine},
    {"pgdsctbl", Action::kSkipGroup},
    {"pict", Action::kSkipGroup},
    {"pn", Action::kSkipGroup},
    {"pntext", Action::kSkipGroup},
    {"pntxta", Action::kSkipGroup},
    {"pntxtb", Action::kSkipGroup},
    {"printim", Action::kSkipGroup},
    {"private", Action::kSkipGroup},
    {"qmspace", Action::kByte, 0x20},
    {"rdblquote", Action::kByte, 0x94},
    {"revtbl", Action::kSkipGroup},
    {"revtim", Action::kSkipGroup},
    {"row", Action::kEndLine},
    {"rquote", Action::kByte, 0x92},
    {"rsidtbl", Action::kSkipGroup},
    {"sect", Action::kEndLine},
    {"shpinst", Action::kSkipGroup},
    {"stylesheet", Action::kSkipGroup},
    {"subject", Action::kSkipGroup},
    {"tab", Action::kByte, 0x09},
    {"tc", Action::kSkipGroup},
    {"template", Action::kSkipGroup},
    {"themedata", Action::kSkipGroup},
    {"title", Action::kSkipGroup},
    {"txe", Action::kSkipGroup},
    {"u", Action::kUnicode},
    {"uc", Action::kUc},
    {"userprops", Action::kSkipGroup},
    {"wgrffmtfilter", Action::kSkipGroup},
    {"xe", Action::kSkipGroup},
    {"xmlnstbl", Action::kSkipGroup},
};

// Each name must compare strictly below the next, so the table holds no duplicate and one equality
// test after lower_bound finds the only match.
constexpr bool WordsSorted() {
  // Starts at 1 so each entry is compared with the one before it; an empty or one-entry table
  // passes.
  for (std::size_t i = 1; i < std::size(kWords); ++i) {
    if (!(kWords[i - 1].name < kWords[i].name)) return false;
  }
  return true;
}
// Adding a word out of order, or twice, stops the build rather than making FindWord miss names.
static_assert(WordsSorted());

}  // namespace

// The table entry for exactly this name, or nullptr.
const Word* FindWord(std::string_view name) {
  // lower_bound gives the first word not below the name; "pa" lands on "page", which the equality
  // test then rejects, so a prefix is never taken for a word.
  const auto* it = std::lower_bound(std::begin(kWords), std::end(kWords), name,
                                    [](const Word& w, std::string_view n) { return w.name < n; });
  // An unknown name, or one past the last entry such as "zz", gives nullptr, which the reader
  // ignores.
  return (it != std::end(kWords) && it->name == name) ? it : nullptr;
}

}  // namespace besedka::storage::rtf
