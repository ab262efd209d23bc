#pragma once

#include <string_view>

#include "storage/line_list.h"

// Lines and texts are Windows-1251 bytes.
namespace besedka::engine {

/// The fixed abuse list (`Memo1`): 63 lines, line 0 empty and never scanned,
/// lines 1..62 upper-case fragments; "БЛЯ ", "ГАД " and "ХЕР " end in a space
/// that must be matched.
const storage::LineList& AbuseList();

/// The fixed farewell list (`Memo2`): 40 lines, line 0 empty and never
/// compared, then 13 farewells, the same with ".", the same with "!".
const storage::LineList& FarewellList();

/// The abuse screen: true when an entry of lines 1..62 is found in
/// `input_upper` by FindFragment.
bool IsAbusive(std::string_view input_upper);

/// True when `input_upper` equals a farewell line (1..39) byte for byte.
bool IsFarewell(std::string_view input_upper);

}  // namespace besedka::engine
