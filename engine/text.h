#pragma once

#include <string>
#include <string_view>

// All text here is Windows-1251 bytes, one byte per character.
namespace besedka::engine {

/// Maps every byte by the Cyrillic letter map: 0xE0..0xFF ("а".."я") to
/// 0xC0..0xDF, 0xB8 ("ё") to 0xA8; every other byte (Latin letters too) stays.
std::string UpcaseCyrillic(std::string_view text);

/// The letter map applied to the first byte only.
std::string UpcaseFirst(std::string_view text);

/// End punctuation: a final "," becomes "."; a final "!", "?" or "." stays;
/// anything else gets "." appended. The empty text stays empty.
std::string PunctuateEnd(std::string_view text);

/// The single forward scan: true when `fragment` occurs in `text` starting at
/// the text's first character or right after a character that broke a partial
/// match. A mismatching character is never retried as a start, so "ГАД" is
/// not found in "ГГАД". An empty fragment is never found.
bool FindFragment(std::string_view fragment, std::string_view text);

}  // namespace besedka::engine
