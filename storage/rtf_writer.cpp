#include <array>

#include "storage/rtf.h"

namespace besedka::storage {
namespace {

// Windows-1251 code page, a Cyrillic font (charset 204) and the default
// language Russian: what old rich-edit controls, WordPad, LibreOffice and
// unrtf all read as Cyrillic.
constexpr std::string_view kHeader =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
    "{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\r\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs20 ";
constexpr std::string_view kParagraphEnd = "\\par\r\n";
constexpr std::string_view kFooter = "}\r\n";

enum class Kind : unsigned char { kPlain, kHex, kEscaped };

// Bytes written as they are: printable ASCII other than the three RTF
// specials. Everything else is a \'hh escape, so CR, LF, tab and the upper
// half survive any reader byte for byte.
constexpr std::array<Kind, 256> MakeKinds() {
  std::array<Kind, 256> kinds{};
  for (int b = 0; b < 256; ++b) {
    kinds[b] = (b >= 0x20 && b < 0x7F) ? Kind::kPlain : Kind::kHex;
  }
  kinds['\\'] = kinds['{'] = kinds['}'] = Kind::kEscaped;
  return kinds;
}
constexpr std::array<Kind, 256> kKinds = MakeKinds();

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendHex(std::string& out, unsigned char byte) {
  const char escape[4] = {'\\', '\'', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
  out.append(escape, 4);
}

// Spaces are where readers differ. unrtf drops a space after a hex escape
// and one of two plain spaces in a row; LibreOffice turns a run of spaces
// within one stretch of text into other characters. So a space is written
// plainly only after a plain character other than space, as \'20 at the start
// of a line or after a hex escape, and as {}\'20 after another space: the
// empty group parts the run for LibreOffice and costs every reader nothing.
void AppendLine(std::string& out, std::string_view line) {
  bool plain_space_ok = false;
  std::size_t i = 0;
  while (i < line.size()) {
    const auto byte = static_cast<unsigned char>(line[i]);
    switch (kKinds[byte]) {
      case Kind::kPlain: {
        if (byte == ' ' && (!plain_space_ok || line[i - 1] == ' ')) {
          if (i > 0 && line[i - 1] == ' ') out.append("{}");
          AppendHex(out, byte);
          plain_space_ok = false;
          ++i;
          break;
        }
        const std::size_t start = i;
        ++i;
        while (i < line.size() && kKinds[static_cast<unsigned char>(line[i])] == Kind::kPlain &&
               !(line[i] == ' ' && line[i - 1] == ' ')) {
          ++i;
        }
        out.append(line.data() + start, i - start);
        plain_space_ok = line[i - 1] != ' ';
        break;
      }
      case Kind::kHex:
        AppendHex(out, byte);
        plain_space_ok = false;
        ++i;
        break;
      case Kind::kEscaped:
        out.push_back('\\');
        out.push_back(static_cast<char>(byte));
        plain_space_ok = true;
        ++i;
        break;
    }
  }
}

}  // namespace

std::string WriteRtf(const std::vector<std::string>& lines) {
  std::size_t size = kHeader.size() + kFooter.size();
  for (const auto& line : lines) size += line.size() * 4 + kParagraphEnd.size();
  std::string out;
  out.reserve(size);
  out.append(kHeader);
  for (const auto& line : lines) {
    AppendLine(out, line);
    out.append(kParagraphEnd);
  }
  out.append(kFooter);
  return out;
}

}  // namespace besedka::storage
