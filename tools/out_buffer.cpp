/*
 * Collects output in one heap buffer and writes it with WriteAll: Room flushes when a request
 * would overflow, EndRecord flushes past a megabyte, and Finish flushes the rest. Windows-1251
 * text is converted byte by byte through 256-entry tables whose entries pack a byte's UTF-8, JSON
 * or CSV form with its length. Convert copies each whole 8-byte entry but advances only by that
 * length, so Room always reserves 8 spare bytes. After a failed write, later flushes drop their
 * data and Finish reports the saved error.
 */
#include "tools/out_buffer.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "storage/cp1251.h"
#include "tools/console.h"
#include "tools/terminal_text.h"

namespace besedka::tools {
namespace {

// The written form of a byte: up to 7 bytes in the low bytes (stored 8 at a
// time), their count in the top byte.
using Form = std::uint64_t;
constexpr std::size_t kFormBytes = 8;
static_assert(std::endian::native == std::endian::little, "forms are stored byte by byte");

// Example: "\\\"" (bytes 0x5C 0x22) packs as 0x020000000000225C, with the bytes low and the count
// 2 in the top byte; a form must stay within 7 bytes or it would reach the count.
Form MakeForm(std::string_view text) {
  Form form = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    form |= Form{static_cast<unsigned char>(text[i])} << (8 * i);
  }
  return form | (Form{text.size()} << 56);
}

using Table = std::array<Form, 256>;

std::string Utf8Of(unsigned char byte) {
  return storage::Cp1251ToUtf8(std::string_view(reinterpret_cast<const char*>(&byte), 1));
}

Table MakeUtf8Table() {
  Table table{};
  for (int b = 0; b < 256; ++b) table[b] = MakeForm(Utf8Of(static_cast<unsigned char>(b)));
  return table;
}

// Control characters as \uXXXX (the C1 one, U+0098, too: a terminal reading
// the JSON must not meet it raw); quote and backslash escaped.
Table MakeJsonTable() {
  Table table = MakeUtf8Table();
  char escape[8];
  for (int b = 0; b < 256; ++b) {
    const char32_t code_point = storage::Cp1251ToUnicode(static_cast<unsigned char>(b));
    if (code_point < 0x20 || code_point == 0x7F || (code_point >= 0x80 && code_point < 0xA0)) {
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(code_point));
      table[b] = MakeForm(escape);
    }
  }
  table['"'] = MakeForm("\\\"");
  table['\\'] = MakeForm("\\\\");
  return table;
}

Table MakeCsvTable() {
  Table table = MakeUtf8Table();
  table['"'] = MakeForm("\"\"");
  return table;
}

const Table kUtf8 = MakeUtf8Table();
const Table kJson = MakeJsonTable();
const Table kCsv = MakeCsvTable();
constexpr std::size_t kLongestForm = 6;  // \u0098

}  // namespace

OutBuffer::OutBuffer(int fd, bool terminal)
    : fd_(fd), terminal_(terminal), data_(new char[kPiece * 2]), capacity_(kPiece * 2) {}

OutBuffer::~OutBuffer() = default;

char* OutBuffer::Room(std::size_t bytes) {
  // The 8 extra bytes let the last entry be copied whole, though only its first few bytes count.
  const std::size_t need = bytes + kFormBytes;
  if (size_ + need > capacity_) {
    Flush();
    // After Flush the buffer is empty, so only a request larger than the whole buffer needs a new
    // one, and nothing unwritten is lost by replacing it.
    if (need > capacity_) {
      data_.reset(new char[need]);
      capacity_ = need;
    }
  }
  return data_.get() + size_;
}

template <typename T>
void OutBuffer::Convert(std::string_view bytes, const T& table) {
  // Each byte yields at most kLongestForm bytes, so one Room call covers the whole input.
  char* out = Room(bytes.size() * kLongestForm);
  for (const char c : bytes) {
    const Form form = table[static_cast<unsigned char>(c)];
    std::memcpy(out, &form, kFormBytes);
    // The unused tail of this copy is overwritten by the next form.
    out += form >> 56;
  }
  size_ = static_cast<std::size_t>(out - data_.get());
}

void OutBuffer::Raw(std::string_view utf8) {
  char* out = Room(utf8.size());
  std::memcpy(out, utf8.data(), utf8.size());
  size_ += utf8.size();
}

void OutBuffer::Text(std::string_view cp1251) {
  if (terminal_) {
    // On a terminal the table is bypassed, so control bytes print in caret form instead of raw.
    Raw(ShowControls(storage::Cp1251ToUtf8(cp1251)));
  } else {
    Convert(cp1251, kUtf8);
  }
}

void OutBuffer::JsonString(std::string_view cp1251) {
  Raw("\"");
  Convert(cp1251, kJson);
  Raw("\"");
}

void OutBuffer::CsvField(std::string_view cp1251) {
  Raw("\"");
  if (terminal_) {
    // Quotes are doubled before conversion, so ShowControls sees the final field text.
    std::string quoted;
    for (const char c : cp1251) {
      quoted += c;
      if (c == '"') quoted += '"';
    }
    Raw(ShowControls(storage::Cp1251ToUtf8(quoted)));
  } else {
    Convert(cp1251, kCsv);
  }
  Raw("\"");
}

void OutBuffer::Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  char* out = Room(bytes.size() * 2);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    *out++ = kDigits[byte >> 4];
    *out++ = kDigits[byte & 0x0F];
  }
  size_ = static_cast<std::size_t>(out - data_.get());
}

void OutBuffer::Number(long long value) { Raw(std::to_string(value)); }

void OutBuffer::Flush() {
  if (!failed_ && size_ > 0) {
    // Once failed_ is set no more writes are tried, but size_ still resets so the buffer does not
    // grow.
    error_ = WriteAll(fd_, std::string_view(data_.get(), size_));
    failed_ = error_ != 0;
  }
  size_ = 0;
}

bool OutBuffer::Finish() {
  Flush();
  // errno is set again because calls after the failed write may have changed it.
  if (failed_) errno = error_;
  return !failed_;
}

}  // namespace besedka::tools
