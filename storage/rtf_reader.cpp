#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

#include "storage/cp1251.h"
#include "storage/rtf.h"

// A reader for the plain text of an RTF document. It keeps the group states
// on an explicit stack, so any depth of nesting costs memory in proportion to
// the number of state changes, never call-stack depth.
namespace besedka::storage {
namespace {

enum class Action : std::uint8_t { kEndLine, kByte, kSkipGroup, kUc, kUnicode, kBin };

struct Word {
  std::string_view name;
  Action action;
  unsigned char byte = 0;
};

// Sorted by name for binary search. Destinations listed as kSkipGroup hold no
// text of the document (tables, pictures, metadata, field instructions,
// headers and footers, list labels); \fldrslt is not among them, so the shown
// result of a field is kept.
constexpr Word kWords[] = {
    {"aftncn", Action::kSkipGroup},     {"aftnsep", Action::kSkipGroup},
    {"aftnsepc", Action::kSkipGroup},   {"author", Action::kSkipGroup},
    {"bin", Action::kBin},              {"bkmkend", Action::kSkipGroup},
    {"bkmkstart", Action::kSkipGroup},  {"bullet", Action::kByte, 0x95},
    {"buptim", Action::kSkipGroup},     {"cell", Action::kByte, 0x09},
    {"colorschememapping", Action::kSkipGroup},
    {"colortbl", Action::kSkipGroup},   {"comment", Action::kSkipGroup},
    {"company", Action::kSkipGroup},    {"creatim", Action::kSkipGroup},
    {"datafield", Action::kSkipGroup},  {"datastore", Action::kSkipGroup},
    {"doccomm", Action::kSkipGroup},    {"docvar", Action::kSkipGroup},
    {"emdash", Action::kByte, 0x97},    {"emspace", Action::kByte, 0x20},
    {"endash", Action::kByte, 0x96},    {"enspace", Action::kByte, 0x20},
    {"falt", Action::kSkipGroup},       {"filetbl", Action::kSkipGroup},
    {"fldinst", Action::kSkipGroup},    {"fonttbl", Action::kSkipGroup},
    {"footer", Action::kSkipGroup},     {"footerf", Action::kSkipGroup},
    {"footerl", Action::kSkipGroup},    {"footerr", Action::kSkipGroup},
    {"footnote", Action::kSkipGroup},   {"ftncn", Action::kSkipGroup},
    {"ftnsep", Action::kSkipGroup},     {"ftnsepc", Action::kSkipGroup},
    {"generator", Action::kSkipGroup},  {"header", Action::kSkipGroup},
    {"headerf", Action::kSkipGroup},    {"headerl", Action::kSkipGroup},
    {"headerr", Action::kSkipGroup},    {"info", Action::kSkipGroup},
    {"keywords", Action::kSkipGroup},   {"latentstyles", Action::kSkipGroup},
    {"ldblquote", Action::kByte, 0x93}, {"line", Action::kEndLine},
    {"listoverridetable", Action::kSkipGroup},
    {"listpicture", Action::kSkipGroup}, {"listtable", Action::kSkipGroup},
    {"listtext", Action::kSkipGroup},   {"lquote", Action::kByte, 0x91},
    {"mmathPr", Action::kSkipGroup},    {"nonshppict", Action::kSkipGroup},
    {"objclass", Action::kSkipGroup},   {"objdata", Action::kSkipGroup},
    {"objname", Action::kSkipGroup},    {"operator", Action::kSkipGroup},
    {"par", Action::kEndLine},          {"pgdsctbl", Action::kSkipGroup},
    {"pict", Action::kSkipGroup},       {"pn", Action::kSkipGroup},
    {"pntext", Action::kSkipGroup},     {"pntxta", Action::kSkipGroup},
    {"pntxtb", Action::kSkipGroup},     {"printim", Action::kSkipGroup},
    {"private", Action::kSkipGroup},    {"qmspace", Action::kByte, 0x20},
    {"rdblquote", Action::kByte, 0x94}, {"revtbl", Action::kSkipGroup},
    {"revtim", Action::kSkipGroup},     {"row", Action::kEndLine},
    {"rquote", Action::kByte, 0x92},    {"rsidtbl", Action::kSkipGroup},
    {"shpinst", Action::kSkipGroup},    {"stylesheet", Action::kSkipGroup},
    {"subject", Action::kSkipGroup},    {"tab", Action::kByte, 0x09},
    {"tc", Action::kSkipGroup},         {"template", Action::kSkipGroup},
    {"themedata", Action::kSkipGroup},  {"title", Action::kSkipGroup},
    {"txe", Action::kSkipGroup},        {"u", Action::kUnicode},
    {"uc", Action::kUc},                {"userprops", Action::kSkipGroup},
    {"wgrffmtfilter", Action::kSkipGroup},
    {"xe", Action::kSkipGroup},         {"xmlnstbl", Action::kSkipGroup},
};

constexpr bool WordsSorted() {
  for (std::size_t i = 1; i < std::size(kWords); ++i) {
    if (!(kWords[i - 1].name < kWords[i].name)) return false;
  }
  return true;
}
static_assert(WordsSorted());

const Word* FindWord(std::string_view name) {
  const auto* it = std::lower_bound(std::begin(kWords), std::end(kWords), name,
                                    [](const Word& w, std::string_view n) { return w.name < n; });
  return (it != std::end(kWords) && it->name == name) ? it : nullptr;
}

constexpr std::array<signed char, 256> MakeHex() {
  std::array<signed char, 256> hex{};
  for (auto& h : hex) h = -1;
  for (int c = '0'; c <= '9'; ++c) hex[c] = static_cast<signed char>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) hex[c] = static_cast<signed char>(c - 'a' + 10);
  for (int c = 'A'; c <= 'F'; ++c) hex[c] = static_cast<signed char>(c - 'A' + 10);
  return hex;
}
constexpr std::array<signed char, 256> kHex = MakeHex();

// Bytes that end a run of plain text.
constexpr std::array<bool, 256> MakeStops(bool line_ends) {
  std::array<bool, 256> stops{};
  stops['{'] = stops['}'] = stops['\\'] = true;
  stops['\r'] = stops['\n'] = line_ends;
  return stops;
}
constexpr std::array<bool, 256> kTextStops = MakeStops(true);
constexpr std::array<bool, 256> kSkipStops = MakeStops(false);

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What a group passes on to the groups it opens.
struct GroupState {
  std::uint8_t uc = 1;  // fallback characters after \uN
  bool skip = false;    // a destination without text
  bool operator==(const GroupState&) const = default;
};

// The saved states of the open groups, run-length coded: a hundred thousand
// nested groups with the same state take one entry.
class GroupStack {
 public:
  void Push(GroupState state) {
    if (!runs_.empty() && runs_.back().state == state &&
        runs_.back().count < std::numeric_limits<std::uint32_t>::max()) {
      ++runs_.back().count;
    } else {
      runs_.push_back({state, 1});
    }
  }
  bool Empty() const { return runs_.empty(); }
  GroupState Pop() {
    const GroupState state = runs_.back().state;
    if (--runs_.back().count == 0) runs_.pop_back();
    return state;
  }

 private:
  struct Run {
    GroupState state;
    std::uint32_t count;
  };
  std::vector<Run> runs_;
};

class Parser {
 public:
  // Every token gives at most one byte per byte it takes up, so a buffer of
  // the input's size holds any line. It is left uninitialised: only the pages
  // the longest line touches are ever used.
  explicit Parser(std::string_view content)
      : p_(content.data()),
        end_(content.data() + content.size()),
        line_(new char[content.size() + 1]),
        write_(line_.get()) {}

  std::vector<std::string> Run() {
    while (p_ < end_ && !done_) {
      switch (*p_) {
        case '{':
          ++p_;
          skip_chars_ = 0;  // a group ends a \uN fallback
          stack_.Push(state_);
          break;
        case '}':
          ++p_;
          skip_chars_ = 0;
          if (stack_.Empty()) {
            done_ = true;
          } else {
            state_ = stack_.Pop();
            done_ = stack_.Empty();  // the document's own group closed
          }
          break;
        case '\\':
          if (!HexFastPath()) {
            ++p_;
            Control();
          }
          break;
        case '\r':
        case '\n':
          ++p_;  // line breaks of the source are not text
          break;
        default:
          Text();
          break;
      }
    }
    if (write_ != line_.get()) EndLine();
    return std::move(lines_);
  }

 private:
  void Text() {
    if (state_.skip) {
      while (p_ < end_ && !kSkipStops[static_cast<unsigned char>(*p_)]) ++p_;
      return;
    }
    if (skip_chars_ > 0) {
      --skip_chars_;
      ++p_;
      return;
    }
    const char* start = p_;
    while (p_ < end_ && !kTextStops[static_cast<unsigned char>(*p_)]) ++p_;
    std::memcpy(write_, start, static_cast<std::size_t>(p_ - start));
    write_ += p_ - start;
  }

  // Runs of \'hh in plain text, the bulk of a Cyrillic file, decoded without
  // the general control-word path.
  bool HexFastPath() {
    if (state_.skip || skip_chars_ > 0) return false;
    const char* p = p_;
    while (end_ - p >= 4 && p[0] == '\\' && p[1] == '\'') {
      const int high = kHex[static_cast<unsigned char>(p[2])];
      const int low = kHex[static_cast<unsigned char>(p[3])];
      if ((high | low) < 0) break;
      *write_++ = static_cast<char>(high * 16 + low);
      p += 4;
    }
    const bool any = p != p_;
    p_ = p;
    return any;
  }

  // A token met while the fallback of a \uN is being skipped is swallowed.
  bool SwallowedAsFallback() {
    if (skip_chars_ == 0) return false;
    --skip_chars_;
    return true;
  }

  void Emit(unsigned char byte) {
    if (!state_.skip) *write_++ = static_cast<char>(byte);
  }

  void EndLine() {
    if (state_.skip) return;
    lines_.emplace_back(line_.get(), write_);
    write_ = line_.get();
  }

  void Control() {
    if (p_ == end_) return;
    if (!IsLetter(*p_)) {
      ControlSymbol(*p_++);
      return;
    }
    const char* start = p_;
    while (p_ < end_ && IsLetter(*p_)) ++p_;
    const std::string_view name(start, static_cast<std::size_t>(p_ - start));
    bool has_param = false;
    std::int64_t param = 0;
    const bool negative = p_ + 1 < end_ && *p_ == '-' && IsDigit(p_[1]);
    if (negative) ++p_;
    while (p_ < end_ && IsDigit(*p_)) {
      has_param = true;
      // Clamp absurd parameters instead of overflowing.
      param = std::min<std::int64_t>(param * 10 + (*p_ - '0'), std::int64_t{1} << 40);
      ++p_;
    }
    if (negative) param = -param;
    if (p_ < end_ && *p_ == ' ') ++p_;  // the delimiting space belongs to the word
    ControlWord(name, has_param, param);
  }

  void ControlSymbol(char symbol) {
    if (symbol == '\'') {
      int value = 0;
      int digits = 0;
      while (digits < 2 && p_ < end_ && kHex[static_cast<unsigned char>(*p_)] >= 0) {
        value = value * 16 + kHex[static_cast<unsigned char>(*p_)];
        ++p_;
        ++digits;
      }
      if (SwallowedAsFallback() || digits < 2) return;
      Emit(static_cast<unsigned char>(value));
      return;
    }
    if (symbol == '*') {
      state_.skip = true;  // an ignorable destination we do not know
      return;
    }
    if (SwallowedAsFallback()) return;
    switch (symbol) {
      case '\\':
      case '{':
      case '}':
        Emit(static_cast<unsigned char>(symbol));
        break;
      case '~':
        Emit(0xA0);  // non-breaking space
        break;
      case '_':
        Emit('-');  // non-breaking hyphen
        break;
      case '\r':
      case '\n':
        EndLine();  // a backslash before a line break is a paragraph mark
        break;
      default:
        break;  // \- optional hyphen, \| \: and the unknown give nothing
    }
  }

  void ControlWord(std::string_view name, bool has_param, std::int64_t param) {
    const Word* word = FindWord(name);
    if (word != nullptr && word->action == Action::kBin) {
      // Binary data is skipped whatever the group, and counts as one character.
      const std::int64_t length = has_param ? std::max<std::int64_t>(param, 0) : 0;
      p_ += std::min<std::int64_t>(length, end_ - p_);
      SwallowedAsFallback();
      return;
    }
    if (SwallowedAsFallback() || word == nullptr) return;
    switch (word->action) {
      case Action::kEndLine:
        EndLine();
        break;
      case Action::kByte:
        Emit(word->byte);
        break;
      case Action::kSkipGroup:
        state_.skip = true;
        break;
      case Action::kUc:
        state_.uc = static_cast<std::uint8_t>(std::clamp<std::int64_t>(has_param ? param : 1, 0, 255));
        break;
      case Action::kUnicode:
        if (has_param) Unicode(param);
        break;
      case Action::kBin:
        break;
    }
  }

  // \uN: a signed 16-bit number. A character the code page holds replaces its
  // fallback text; any other character is left to that fallback text.
  void Unicode(std::int64_t n) {
    if (n < 0) n += 65536;
    if (n < 0 || n > 0x10FFFF) return;
    const auto byte = UnicodeToCp1251(static_cast<char32_t>(n));
    if (!byte) return;
    Emit(*byte);
    skip_chars_ = state_.uc;
  }

  const char* p_;
  const char* const end_;
  GroupState state_;
  GroupStack stack_;
  int skip_chars_ = 0;
  bool done_ = false;
  std::unique_ptr<char[]> line_;  // the line being read
  char* write_;
  std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> ParseRtf(std::string_view content) { return Parser(content).Run(); }

}  // namespace besedka::storage
