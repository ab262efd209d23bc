/*
 * Checks the single-byte text helpers. UpcaseCyrillic maps letter bytes, UpcaseFirst maps only the
 * first byte, PunctuateEnd fixes the final mark, and FindFragment scans forward. Cases are written
 * in UTF-8 and pass through W on the way in and U on the way out. Normalization chains the helpers
 * in the order the cases' comments give.
 */
#include "engine/text.h"

#include <gtest/gtest.h>

#include "tests/engine/engine_test_support.h"

namespace besedka::engine {
namespace {

using testing::U;
using testing::W;

TEST(UpcaseCyrillic, MapsExactlyTheThirtyThreeLetterPairs) {
  for (int byte = 0; byte < 256; ++byte) {
    int expected = byte;
    // Bytes 0xE0 to 0xFF are 32 values, and 0xB8 to 0xA8 adds one more, giving the 33 pairs. Every
    // other byte, Latin letters included, is left as it is.
    if (byte >= 0xE0) expected = byte - 0x20;
    if (byte == 0xB8) expected = 0xA8;
    const std::string text(1, static_cast<char>(byte));
    EXPECT_EQ(static_cast<unsigned char>(UpcaseCyrillic(text)[0]), expected) << "byte " << byte;
    EXPECT_EQ(static_cast<unsigned char>(UpcaseFirst(text)[0]), expected) << "byte " << byte;
  }
}

TEST(UpcaseFirst, ChangesOnlyTheFirstByte) {
  EXPECT_EQ(U(UpcaseFirst(W("ёлка ёлка"))), "Ёлка ёлка");
  // This letter is not one of the 33 pairs, so it stays lower-case.
  EXPECT_EQ(U(UpcaseFirst(W("їжак"))), "їжак");
  EXPECT_EQ(UpcaseFirst("hello"), "hello");
}

TEST(TextOperations, LeaveTheEmptyTextEmpty) {
  EXPECT_EQ(UpcaseCyrillic(""), "");
  EXPECT_EQ(UpcaseFirst(""), "");
  EXPECT_EQ(PunctuateEnd(""), "");
}

// The forms a turn derives from the raw input.
struct NormalizationCase {
  const char* input;
  const char* input_upper;   // UpcaseCyrillic(input)
  const char* phrase;        // PunctuateEnd(UpcaseFirst(input))
  const char* phrase_upper;  // UpcaseCyrillic(phrase)
};

// From the cases, a text ending in "?", "!" or "." is kept as it is. A final "," is replaced by
// ".", and anything else, a space included, gets "." appended. So "Да,," becomes "Да,." because
// only the last comma changes.
TEST(Normalization, BuildsTheFormsOfTheInput) {
  const NormalizationCase cases[] = {
      {"ёжик, привет", "ЁЖИК, ПРИВЕТ", "Ёжик, привет.", "ЁЖИК, ПРИВЕТ."},
      {"как дела,", "КАК ДЕЛА,", "Как дела.", "КАК ДЕЛА."},
      {"привет ", "ПРИВЕТ ", "Привет .", "ПРИВЕТ ."},
      {"Hello world", "Hello world", "Hello world.", "Hello world."},
      {"а", "А", "А.", "А."},
      {",", ",", ".", "."},
      {"?", "?", "?", "?"},
      {"Что?", "ЧТО?", "Что?", "ЧТО?"},
      {"Что", "ЧТО", "Что.", "ЧТО."},
      {"ну!", "НУ!", "Ну!", "НУ!"},
      {"Да,,", "ДА,,", "Да,.", "ДА,."},
      {"Ну...", "НУ...", "Ну...", "НУ..."},
      {"ПРИВЕТ 123;^", "ПРИВЕТ 123;^", "ПРИВЕТ 123;^.", "ПРИВЕТ 123;^."},
      {"пока", "ПОКА", "Пока.", "ПОКА."},
      {"їжак і єнот", "їЖАК і єНОТ", "їжак і єнот.", "їЖАК і єНОТ."},
  };
  for (const NormalizationCase& c : cases) {
    SCOPED_TRACE(c.input);
    const std::string input = W(c.input);
    const std::string phrase = PunctuateEnd(UpcaseFirst(input));
    EXPECT_EQ(U(UpcaseCyrillic(input)), c.input_upper);
    EXPECT_EQ(U(phrase), c.phrase);
    EXPECT_EQ(U(UpcaseCyrillic(phrase)), c.phrase_upper);
  }
}

struct ScanCase {
  const char* fragment;
  const char* text;
  bool found;
};

// A mismatch sends the scan back to the fragment's start and moves on to the next text character.
// The character that broke the match is never tried as a new start. In "ДДА" the second Д breaks
// the partial "Д", so "ДА" is missed. An empty fragment or an empty text is never found.
TEST(FindFragment, ScansForwardWithoutBacktracking) {
  const ScanCase cases[] = {
      {"ГАД", "ОГАД", true},      {"ГАД", "ГГАД", false},  // the second Г broke the partial match
      {"ААБ", "АААБ", false},     {"ААБ", "ХААБ", true},         {"ГАД ", "ТЫ ГАД", false},
      {"ГАД ", "ГАД ТЫ", true},   {"ПРИВЕТ", "НУ ПРИВЕТ", true}, {"ПРИВЕТ", "ПРИВЕТ", true},
      {"ПРИВЕТ", "ПРИВЕ", false}, {"ПРИВЕТ.", "ПРИВЕТ", false},  {"Ж", "УЖ", true},
      {"Ж", "УЗ", false},         {"ДА", "ЗДАНИЕ", true},        {"ДА", "ДДА", false},
      {"ДА", "ДАДА", true},       {"АБ", "ААБ", false},          {"АБ", "ХАХАБ", true},
      {"abc", "xABC", false},  // Latin letters match only in the same case
      {"abc", "xabc", true},      {"", "ТЕКСТ", false},          {"А", "", false},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(std::string(c.fragment) + " in " + c.text);
    EXPECT_EQ(FindFragment(W(c.fragment), W(c.text)), c.found);
  }
}

}  // namespace
}  // namespace besedka::engine
