#include "tools/json_writer.h"

#include <cmath>
#include <cstdio>

#include "storage/cp1251.h"

namespace besedka::tools {
namespace {

void AppendEscaped(std::string& out, std::string_view utf8) {
  out += '"';
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else if (byte == 0xC2 && i + 1 < utf8.size() &&
               static_cast<unsigned char>(utf8[i + 1]) < 0xA0) {
      // A C1 control character, escaped so no terminal meets it raw.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(utf8[++i]));
      out += escape;
    } else {
      out += static_cast<char>(byte);
    }
  }
  out += '"';
}

}  // namespace

std::string JsonQuoted(std::string_view cp1251) {
  std::string out;
  AppendEscaped(out, storage::Cp1251ToUtf8(cp1251));
  return out;
}

void JsonWriter::Indent() {
  out_ += '\n';
  // Each open bracket indents by two spaces, so a member two levels deep starts with four.
  out_.append(2 * has_items_.size(), ' ');
}

void JsonWriter::BeforeValue() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (has_items_.empty()) return;
  // Every item but the first in a container is preceded by a comma.
  if (has_items_.back()) out_ += ',';
  has_items_.back() = true;
  Indent();
}

JsonWriter& JsonWriter::Open(char bracket) {
  BeforeValue();
  out_ += bracket;
  has_items_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
  const bool had_items = has_items_.back();
  has_items_.pop_back();
  // An empty container closes on its own line, giving "{}" or "[]".
  if (had_items) Indent();
  out_ += bracket;
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
  BeforeValue();
  AppendEscaped(out_, name);
  out_ += ": ";
  after_key_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view cp1251) {
  BeforeValue();
  AppendEscaped(out_, storage::Cp1251ToUtf8(cp1251));
  return *this;
}

JsonWriter& JsonWriter::Utf8(std::string_view utf8) {
  BeforeValue();
  AppendEscaped(out_, utf8);
  return *this;
}

JsonWriter& JsonWriter::Integer(long long value) {
  BeforeValue();
  out_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::Fraction(double value) {
  BeforeValue();
  char text[32];
  // JSON has no NaN or infinity, so those values are written as 0. %.6g keeps six significant
  // digits, so 0.1234567 becomes 0.123457.
  std::snprintf(text, sizeof text, "%.6g", std::isfinite(value) ? value : 0.0);
  out_ += text;
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  out_ += "null";
  return *this;
}

}  // namespace besedka::tools
