#include <algorithm>
#include <array>
#include <limits>

#include "storage/cp1251.h"
#include "storage/rtf.h"
#include "storage/rtf_parser.h"
#include "storage/rtf_text.h"
#include "storage/rtf_words.h"

namespace besedka::storage {
namespace {

using rtf::Action;

constexpr std::array<signed char, 256> MakeHex() {
  std::array<signed char, 256> hex{};
  for (auto& h : hex) h = -1;
  for (int c = '0'; c <= '9'; ++c) hex[c] = static_cast<signed char>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) hex[c] = static_cast<signed char>(c - 'a' + 10);
  for (int c = 'A'; c <= 'F'; ++c) hex[c] = static_cast<signed char>(c - 'A' + 10);
  return hex;
}
constexpr std::array<signed char, 256> kHex = MakeHex();

// Bytes that end a run of skipped text.
constexpr std::array<bool, 256> MakeSkipStops() {
  std::array<bool, 256> stops{};
  stops['{'] = stops['}'] = stops['\\'] = true;
  return stops;
}
constexpr std::array<bool, 256> kSkipStops = MakeSkipStops();

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// What may follow a control word's name and still belong to the word.
bool ContinuesWord(char c) { return IsLetter(c) || IsDigit(c) || c == '-'; }

}  // namespace

RtfParser::RtfParser() = default;
RtfParser::~RtfParser() = default;

std::size_t RtfParser::Feed(std::string_view piece, bool last) {
  if (done_) return piece.size();  // nothing after the document counts
  text_.SetEnd(write_);
  text_.Reserve(piece.size());
  write_ = text_.end();
  p_ = piece.data();
  end_ = p_ + piece.size();
  last_ = last;
  cut_ = false;
  Parse();
  text_.SetEnd(write_);
  if (done_ || last) return piece.size();
  return static_cast<std::size_t>(p_ - piece.data());
}

void RtfParser::Expect(std::size_t size) {
  text_.SetEnd(write_);
  text_.Reserve(size);
  write_ = text_.end();
}

std::vector<std::string> RtfParser::Finish() {
  text_.SetEnd(write_);
  auto lines = text_.Take();
  write_ = text_.end();
  return lines;
}

void RtfParser::FinishInto(std::vector<std::string>& lines) {
  text_.SetEnd(write_);
  text_.MoveInto(lines);
  write_ = text_.end();
}

void RtfParser::Parse() {
  while (p_ < end_ && !done_ && !cut_) {
    if (bin_left_ > 0) {
      const auto skip = std::min<std::uint64_t>(bin_left_, static_cast<std::uint64_t>(end_ - p_));
      p_ += skip;
      bin_left_ -= skip;
      continue;
    }
    if (!state_.skip && skip_chars_ == 0) {
      PlainRun();
      if (p_ == end_) break;
    }
    switch (*p_) {
      case '{':
        ++p_;
        OpenGroup();
        break;
      case '}':
        ++p_;
        CloseGroup();
        break;
      case '\\':
        Control();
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
}

void RtfParser::OpenGroup() {
  skip_chars_ = 0;  // a group ends a \uN fallback
  if (!saved_.empty() && saved_.back().state == state_ &&
      saved_.back().count < std::numeric_limits<std::uint32_t>::max()) {
    ++saved_.back().count;
  } else {
    saved_.push_back({state_, 1});
  }
}

void RtfParser::CloseGroup() {
  skip_chars_ = 0;
  if (saved_.empty()) {
    done_ = true;  // an unbalanced brace ends the document
    return;
  }
  state_ = saved_.back().state;
  if (--saved_.back().count == 0) saved_.pop_back();
  done_ = saved_.empty();  // the document's own group closed
}

// Text as a document holds it: plain characters, \'hh escapes, line breaks
// of the source and \par, read in one loop without the general token path.
// Stops at anything else, and at a token the piece may cut.
void RtfParser::PlainRun() {
  const char* p = p_;
  char* write = write_;  // a local: stores through char* could change a member
  bool ended = false;
  for (;;) {
    p = rtf::DecodeText(p, end_, write);
    // The paragraph mark that ends every line.
    if (end_ - p >= 5 && p[0] == '\\' && p[1] == 'p' && p[2] == 'a' && p[3] == 'r' &&
        !ContinuesWord(p[4])) {
      p += p[4] == ' ' ? 5 : 4;  // the delimiting space belongs to the word
      text_.EndLine(write);
      ended = true;
      continue;
    }
    break;
  }
  if (ended || write != write_) after_cr_ = false;
  p_ = p;
  write_ = write;
}

void RtfParser::Text() {
  if (state_.skip) {
    while (p_ < end_ && !kSkipStops[static_cast<unsigned char>(*p_)]) ++p_;
    return;
  }
  if (skip_chars_ > 0) {
    --skip_chars_;
    ++p_;
    return;
  }
  PlainRun();
}

// A token met while the fallback of a \uN is being skipped is swallowed.
bool RtfParser::SwallowedAsFallback() {
  if (skip_chars_ == 0) return false;
  --skip_chars_;
  return true;
}

void RtfParser::EndLine() {
  if (state_.skip) return;
  text_.EndLine(write_);
  after_cr_ = false;
}

// A CR or LF that an escape gives ends a line, as the same bytes do in plain
// text: a CR LF pair ends one line, a lone CR or LF one each. So no line ever
// holds a line break.
void RtfParser::Emit(unsigned char byte) {
  if (state_.skip) return;
  if (byte == '\r' || byte == '\n') {
    const bool lf_after_cr = byte == '\n' && after_cr_;
    after_cr_ = byte == '\r';
    if (!lf_after_cr) text_.EndLine(write_);
    return;
  }
  *write_++ = static_cast<char>(byte);
  after_cr_ = false;
}

// Reads the token at a backslash. When the piece ends inside it (more
// letters, digits or the delimiting space may follow), it leaves the token
// for the next piece.
void RtfParser::Control() {
  const char* const token = p_;
  const auto cut = [&] {
    if (last_) return false;
    p_ = token;
    cut_ = true;
    return true;
  };
  ++p_;
  if (p_ == end_) {
    cut();
    return;
  }
  if (!IsLetter(*p_)) {
    const char symbol = *p_++;
    if (symbol == '\'' && end_ - p_ < 2 && cut()) return;
    ControlSymbol(symbol);
    return;
  }
  const char* start = p_;
  while (p_ < end_ && IsLetter(*p_)) ++p_;
  if (p_ == end_ && cut()) return;
  const std::string_view name(start, static_cast<std::size_t>(p_ - start));
  if (p_ + 1 == end_ && *p_ == '-' && cut()) return;
  const bool negative = p_ + 1 < end_ && *p_ == '-' && IsDigit(p_[1]);
  if (negative) ++p_;
  bool has_param = false;
  std::int64_t param = 0;
  while (p_ < end_ && IsDigit(*p_)) {
    has_param = true;
    // Clamp absurd parameters instead of overflowing.
    param = std::min<std::int64_t>(param * 10 + (*p_ - '0'), std::int64_t{1} << 40);
    ++p_;
  }
  if (p_ == end_ && cut()) return;
  if (negative) param = -param;
  if (p_ < end_ && *p_ == ' ') ++p_;  // the delimiting space belongs to the word
  ControlWord(name, has_param, param);
}

void RtfParser::ControlSymbol(char symbol) {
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

void RtfParser::ControlWord(std::string_view name, bool has_param, std::int64_t param) {
  const rtf::Word* word = rtf::FindWord(name);
  if (word != nullptr && word->action == Action::kBin) {
    // Binary data is skipped whatever the group, and counts as one character.
    bin_left_ = has_param ? static_cast<std::uint64_t>(std::max<std::int64_t>(param, 0)) : 0;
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
      state_.uc =
          static_cast<std::uint8_t>(std::clamp<std::int64_t>(has_param ? param : 1, 0, 255));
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
void RtfParser::Unicode(std::int64_t n) {
  if (n < 0) n += 65536;
  if (n < 0 || n > 0x10FFFF) return;
  const auto byte = UnicodeToCp1251(static_cast<char32_t>(n));
  if (!byte) return;
  Emit(*byte);
  skip_chars_ = state_.uc;
}

std::vector<std::string> ParseRtf(std::string_view content) {
  RtfParser parser;
  parser.Feed(content, true);
  return parser.Finish();
}

}  // namespace besedka::storage
