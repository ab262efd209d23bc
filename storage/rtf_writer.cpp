#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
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

// Spaces are where readers differ. unrtf drops a space after a hex escape
// and one of two plain spaces in a row; LibreOffice turns a run of spaces
// within one stretch of text into other characters. So a space is written
// plainly only after a plain character other than space, as \'20 at the start
// of a line or after a hex escape, and as {}\'20 after another space: the
// empty group parts the run for LibreOffice and costs every reader nothing.
//
// How a byte is written thus depends on the byte before it only, which falls
// in one of three classes; the written form of every byte after every class
// is in a table, so a line is written without a branch per byte.
enum After : std::uint8_t {
  kAfterHex,    // a hex escape, or the start of the line
  kAfterPlain,  // a character written as itself, or \\ \{ \}
  kAfterSpace,
};

// A written form: up to 6 characters in the low bytes (stored 8 at a time),
// their count in the top byte.
using Form = std::uint64_t;
constexpr int kFormBytes = 8;
static_assert(std::endian::native == std::endian::little, "forms are stored byte by byte");

constexpr Form MakeForm(std::string_view text) {
  Form form = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    form |= Form{static_cast<unsigned char>(text[i])} << (8 * i);
  }
  return form | (Form{text.size()} << 56);
}

// Bytes written as they are: printable ASCII other than the three RTF
// specials. Everything else is a \'hh escape, so CR, LF, tab and the upper
// half survive any reader byte for byte.
constexpr bool IsPlain(int b) { return b >= 0x20 && b < 0x7F && b != '\\' && b != '{' && b != '}'; }
constexpr bool IsEscaped(int b) { return b == '\\' || b == '{' || b == '}'; }

struct Forms {
  std::array<Form, 3 * 256> form;  // by (class of the byte before) * 256 + byte
  std::array<std::uint8_t, 256> after;
};

constexpr Forms MakeForms() {
  constexpr char kDigits[] = "0123456789abcdef";
  Forms forms{};
  for (int b = 0; b < 256; ++b) {
    const char hex[] = {'\\', '\'', kDigits[b >> 4], kDigits[b & 0xF]};
    const char escaped[] = {'\\', static_cast<char>(b)};
    const char plain[] = {static_cast<char>(b)};
    const std::string_view form = IsPlain(b)     ? std::string_view(plain, 1)
                                  : IsEscaped(b) ? std::string_view(escaped, 2)
                                                 : std::string_view(hex, 4);
    for (int before = 0; before < 3; ++before) forms.form[before * 256 + b] = MakeForm(form);
    forms.after[b] = IsPlain(b) || IsEscaped(b) ? kAfterPlain : kAfterHex;
  }
  forms.form[kAfterHex * 256 + ' '] = MakeForm("\\'20");
  forms.form[kAfterSpace * 256 + ' '] = MakeForm("{}\\'20");
  forms.after[' '] = kAfterSpace;
  return forms;
}
constexpr Forms kForms = MakeForms();

// The most bytes one byte of a line takes: a space written as {}\'20.
constexpr std::size_t kMostPerByte = 6;

struct Writer {
  char* at;
  void Put(std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    at += text.size();
  }
  // Needs kFormBytes of room past the line's own bytes.
  void PutLine(std::string_view line) {
    char* out = at;
    unsigned before = kAfterHex;
    for (const char c : line) {
      const auto byte = static_cast<unsigned char>(c);
      const Form form = kForms.form[before * 256 + byte];
      std::memcpy(out, &form, kFormBytes);
      out += form >> 56;
      before = kForms.after[byte];
    }
    at = out;
  }
};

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
// buffer, which grows only for a line that does not fit it. A document that
// cannot fill a piece gets a buffer of its own size: most lists are small,
// and a megabyte allocated per save would cost them more than the writing.
void WriteRtf(const std::vector<std::string>& lines,
              const std::function<void(std::string_view)>& sink) {
  constexpr std::size_t kPiece = 1 << 20;
  std::size_t capacity = kHeader.size() + kFooter.size();
  for (const auto& line : lines) {
    capacity += line.size() * kMostPerByte + kFormBytes + kParagraphEnd.size();
    if (capacity >= kPiece) break;
  }
  capacity = std::min(capacity, kPiece + kHeader.size() + kFooter.size());
  std::unique_ptr<char[]> buffer(new char[capacity]);
  Writer out{buffer.get()};
  const auto flush = [&] {
    sink({buffer.get(), static_cast<std::size_t>(out.at - buffer.get())});
    out.at = buffer.get();
  };
  out.Put(kHeader);
  for (const auto& line : lines) {
    const std::size_t most =
        line.size() * kMostPerByte + kFormBytes + kParagraphEnd.size() + kFooter.size();
    if (static_cast<std::size_t>(out.at - buffer.get()) + most > capacity) {
      flush();
      if (most > capacity) {
        capacity = most;
        buffer.reset(new char[capacity]);
        out.at = buffer.get();
      }
    }
    out.PutLine(line);
    out.Put(kParagraphEnd);
    if (static_cast<std::size_t>(out.at - buffer.get()) >= kPiece) flush();
  }
  out.Put(kFooter);
  flush();
}

}  // namespace besedka::storage
