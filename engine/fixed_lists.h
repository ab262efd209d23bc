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

/// The abuse screen: the first line 1..62 whose entry is found in
/// `input_upper` by FindFragment; -1 when none is.
int FindAbuseEntry(std::string_view input_upper);

/// True when FindAbuseEntry finds an entry.
bool IsAbusive(std::string_view input_upper);

/// True when `input_upper` equals a farewell line (1..39) byte for byte.
bool IsFarewell(std::string_view input_upper);

}  // namespace besedka::engine
