#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace besedka::tools {

/// A JSON document built piece by piece, indented by two spaces. Strings
/// are given in Windows-1251 (String) or UTF-8 (Utf8) and come out UTF-8
/// with every control character escaped. The caller keeps the nesting right.
class JsonWriter {
 public:
  JsonWriter& BeginObject() { return Open('{'); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Open('['); }
  JsonWriter& EndArray() { return Close(']'); }

  /// The name of the next member of an object (ASCII).
  JsonWriter& Key(std::string_view name);

  JsonWriter& String(std::string_view cp1251);
  JsonWriter& Utf8(std::string_view utf8);
  JsonWriter& Integer(long long value);
  JsonWriter& Fraction(double value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();

  /// The document, ended by a line end.
  std::string Take() { return std::move(out_) + "\n"; }

 private:
  JsonWriter& Open(char bracket);
  JsonWriter& Close(char bracket);
  void BeforeValue();
  void Indent();

  std::string out_;
  std::vector<bool> has_items_;  // per open bracket
  bool after_key_ = false;
};

/// `cp1251` as a quoted JSON string in UTF-8.
std::string JsonQuoted(std::string_view cp1251);

}  // namespace besedka::tools
