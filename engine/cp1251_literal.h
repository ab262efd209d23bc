#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <string_view>

#include "storage/cp1251.h"

namespace besedka::engine {

/// The program's own Russian literals are written in UTF-8 in the source and
/// converted once; every one of them fits Windows-1251.
inline std::string Cp1251Literal(std::string_view utf8) {
  std::optional<std::string> bytes = storage::Utf8ToCp1251(utf8);
  assert(bytes.has_value());
  return bytes.value_or(std::string());
}

}  // namespace besedka::engine
