#include <array>
#include <cstring>
#include <functional>
#include <memory>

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

constexpr std::array<std::array<char, 4>, 256> MakeEscapes() {
  constexpr char kDigits[] = "0123456789abcdef";
  std::array<std::array<char, 4>, 256> escapes{};
  for (int b = 0; b < 256; ++b) escapes[b] = {'\\', '\'', kDigits[b >> 4], kDigits[b & 0xF]};
  return escapes;
}
constexpr std::array<std::array<char, 4>, 256> kEscapes = MakeEscapes();

// The most bytes one byte of a line takes: a space written as {}\'20.
constexpr std::size_t kMostPerByte = 6;

struct Writer {
  char* at;
  void Put(std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    at += text.size();
  }
  void Put(char c) { *at++ = c; }
  void Hex(unsigned char byte) {
    std::memcpy(at, kEscapes[byte].data(), 4);
    at += 4;
  }
};

// Spaces are where readers differ. unrtf drops a space after a hex escape
// and one of two plain spaces in a row; LibreOffice turns a run of spaces
// within one stretch of text into other characters. So a space is written
// plainly only after a plain character other than space, as \'20 at the start
// of a line or after a hex escape, and as {}\'20 after another space: the
// empty group parts the run for LibreOffice and costs every reader nothing.
template <typename Out>
void PutLine(Out& out, std::string_view line) {
  bool plain_space_ok = false;
  std::size_t i = 0;
  while (i < line.size()) {
    const auto byte = static_cast<unsigned char>(line[i]);
    switch (kKinds[byte]) {
      case Kind::kPlain: {
        if (byte == ' ' && (!plain_space_ok || line[i - 1] == ' ')) {
          if (i > 0 && line[i - 1] == ' ') out.Put("{}");
          out.Hex(byte);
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
        out.Put(line.substr(start, i - start));
        plain_space_ok = line[i - 1] != ' ';
        break;
      }
      case Kind::kHex:
        out.Hex(byte);
        plain_space_ok = false;
        ++i;
        break;
      case Kind::kEscaped:
        out.Put('\\');
        out.Put(static_cast<char>(byte));
        plain_space_ok = true;
        ++i;
        break;
    }
  }
}

}  // namespace

std::string WriteRtf(const std::vector<std::string>& lines) {
  // Cyrillic text takes four bytes a letter; reserving that saves regrowth.
  std::size_t estimate = kHeader.size() + kFooter.size();
  for (const auto& line : lines) estimate += line.size() * 4 + kParagraphEnd.size();
  std::string out;
  out.reserve(estimate);
  WriteRtf(lines, [&out](std::string_view piece) { out.append(piece); });
  return out;
}

// Pieces of about 1 MiB (large writes suit the disk best) through one
// buffer, which grows only for a line that does not fit it.
void WriteRtf(const std::vector<std::string>& lines,
              const std::function<void(std::string_view)>& sink) {
  constexpr std::size_t kPiece = 1 << 20;
  std::size_t capacity = kPiece + kHeader.size() + kFooter.size();
  std::unique_ptr<char[]> buffer(new char[capacity]);
  Writer out{buffer.get()};
  const auto flush = [&] {
    sink({buffer.get(), static_cast<std::size_t>(out.at - buffer.get())});
    out.at = buffer.get();
  };
  out.Put(kHeader);
  for (const auto& line : lines) {
    const std::size_t most = line.size() * kMostPerByte + kParagraphEnd.size() + kFooter.size();
    if (static_cast<std::size_t>(out.at - buffer.get()) + most > capacity) {
      flush();
      if (most > capacity) {
        capacity = most;
        buffer.reset(new char[capacity]);
        out.at = buffer.get();
      }
    }
    PutLine(out, line);
    out.Put(kParagraphEnd);
    if (static_cast<std::size_t>(out.at - buffer.get()) >= kPiece) flush();
  }
  out.Put(kFooter);
  flush();
}

}  // namespace besedka::storage
