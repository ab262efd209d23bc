#include <gtest/gtest.h>

#include <random>

#include "storage/rtf.h"
#include "storage/rtf_text.h"

namespace besedka::storage {
namespace {

using Lines = std::vector<std::string>;

// One table row: name labels a failure through SCOPED_TRACE, rtf is the whole input and lines the
// exact result ParseRtf must return.
struct Case {
  const char* name;
  std::string rtf;
  Lines lines;
};

void ExpectLines(const Case& c) {
  SCOPED_TRACE(c.name);
  EXPECT_EQ(ParseRtf(c.rtf), c.lines) << c.rtf;
}

TEST(RtfReader, ParagraphsAndTheFinalMark) {
  // A final \par closes the last line without opening an empty one, and text after the last mark
  // still forms a line. Raw CR and LF in the source are ignored; \sect and \page end lines but
  // \sectd does not. Only the first space after a control word is eaten, so two leave one.
  const Case cases[] = {
      {"empty document", "{\\rtf1}", {}},
      {"one mark", "{\\rtf1 \\par}", {""}},
      {"final mark", "{\\rtf1 a\\par b\\par}", {"a", "b"}},
      {"no final mark", "{\\rtf1 a\\par b}", {"a", "b"}},
      {"empty lines", "{\\rtf1 a\\par\\par\\par}", {"a", "", ""}},
      {"line", "{\\rtf1 a\\line b\\par}", {"a", "b"}},
      {"backslash newline", "{\\rtf1 a\\\nb\\\r\nc}", {"a", "b", "c"}},
      {"source line breaks", "{\\rtf1 a\r\nb\r\n\\par\nc}", {"ab", "c"}},
      {"delimiting space", "{\\rtf1\\b  two\\b0 x\\par}", {" twox"}},
      {"section and page breaks", "{\\rtf1 a\\sect b\\page c\\sectd d\\par}", {"a", "b", "cd"}},
  };
  for (const auto& c : cases) ExpectLines(c);
}

// An escaped CR or LF never puts a line break inside a line: the bytes end
// lines exactly as they would in plain text.
TEST(RtfReader, EscapedLineBreaksEndLinesAsInPlainText) {
  // An escaped CR LF pair is one line end and LF CR two, as in plain text; a raw source line break
  // between the escapes keeps the pair, a visible space splits it, and a final pair adds no empty
  // line.
  const Case cases[] = {
      {"CR LF is one line end", "{\\rtf1 a\\'0d\\'0Ab\\par}", {"a", "b"}},
      {"lone CR and lone LF", "{\\rtf1 a\\'0db\\'0ac}", {"a", "b", "c"}},
      {"LF then CR are two", "{\\rtf1 a\\'0a\\'0db}", {"a", "", "b"}},
      {"a source line break between", "{\\rtf1 a\\'0d\r\n\\'0ab}", {"a", "b"}},
      {"text between", "{\\rtf1 a\\'0d \\'0ab}", {"a", " ", "b"}},
      {"paragraph mark after CR", "{\\rtf1 a\\'0d\\par b}", {"a", "", "b"}},
      {"final CR LF", "{\\rtf1 a\\'0d\\'0a}", {"a"}},
      {"as a unicode escape", "{\\rtf1 a\\u13?\\u10?b}", {"a", "b"}},
      {"in a skipped group", "{\\rtf1 a{\\*\\x \\'0d}b}", {"ab"}},
      {"amid text long enough for the vector loop",
       "{\\rtf1 " + std::string(40, 'x') + "\\'0d\\'0a" + std::string(40, 'y') + "}",
       {std::string(40, 'x'), std::string(40, 'y')}},
  };
  for (const auto& c : cases) ExpectLines(c);
}

TEST(RtfReader, EscapesAndSymbols) {
  // \- vanishes while \_ gives a plain hyphen; unknown control words vanish together with their
  // numeric parameters.
  const Case cases[] = {
      {"hex", "{\\rtf1 \\'cf\\'F0\\'e8}", {"\xCF\xF0\xE8"}},
      {"specials", "{\\rtf1 \\{\\}\\\\}", {"{}\\"}},
      {"symbol words",
       "{\\rtf1 \\tab|\\emdash|\\endash|\\lquote|\\rquote|\\ldblquote|\\rdblquote|\\bullet}",
       {"\t|\x97|\x96|\x91|\x92|\x93|\x94|\x95"}},
      {"symbol characters",
       "{\\rtf1 a\\~b\\-c\\_d}",
       {"a\xA0"
        "bc-d"}},
      {"unknown words", "{\\rtf1\\fs24\\cf2\\highlight3 x\\unknownword12 y}", {"xy"}},
  };
  for (const auto& c : cases) ExpectLines(c);
}

TEST(RtfReader, UnicodeEscapesWithFallback) {
  const Case cases[] = {
      {"held, default uc1", "{\\rtf1 \\u1055?\\u1088?}", {"\xCF\xF0"}},
      {"negative is above 32767", "{\\rtf1 \\u-4064?}", {"?"}},  // U+F020, not held
      {"not held takes fallback", "{\\rtf1 \\u8364?\\u9731?x}", {"\x88?x"}},
      {"uc2", "{\\rtf1\\uc2 \\u1055\\'cf\\'cfx}", {"\xCFx"}},
      {"uc0", "{\\rtf1\\uc0 \\u1055 x}", {"\xCFx"}},
      {"uc is scoped to its group", "{\\rtf1{\\uc3 a}\\u1055??b}", {"a\xCF?b"}},
      {"fallback ends at a brace",
       "{\\rtf1\\uc4 \\u1055 a{b}c}",
       {"\xCF"
        "bc"}},
      {"hex fallback", "{\\rtf1 \\u1088\\'f0y}", {"\xF0y"}},
  };
  for (const auto& c : cases) ExpectLines(c);
}

// A depth of 100000 groups would exhaust the stack of a parser that recursed once per group.
TEST(RtfReader, DeepNestingNeedsNoRecursion) {
  const std::size_t depth = 100'000;
  const std::string open(depth, '{');
  const std::string close(depth, '}');
  EXPECT_EQ(ParseRtf("{\\rtf1 " + open + "x" + close + "\\par y}"), (Lines{"x", "y"}));

  // Every level changes the group state, so nothing can be shared.
  std::string changing = "{\\rtf1 ";
  // The innermost level, i = 99999, is odd and so uc2, which skips both question marks; once all
  // groups close, the outer uc1 skips just one.
  for (std::size_t i = 0; i < depth; ++i) changing += (i % 2 == 1) ? "{\\uc2 " : "{\\uc1 ";
  changing += "\\u1071??z" + close + "\\u1071?z}";
  EXPECT_EQ(ParseRtf(changing), (Lines{"\xDFz\xDFz"}));

  EXPECT_EQ(ParseRtf("{\\rtf1 a" + open + "b"), (Lines{"ab"}));  // never closed
  EXPECT_EQ(ParseRtf("{\\rtf1 {\\*\\x " + open + "hidden" + close + "}shown}"), (Lines{"shown"}));
}

TEST(RtfReader, UnbalancedAndTruncatedInput) {
  // Text before the first extra closing brace is kept and the rest ignored. A cut inside a token
  // keeps the text read so far; \' with bad hex digits drops only the escape, leaving the letters
  // as text; \bin-5 skips nothing.
  const Case cases[] = {
      {"extra closing braces end the document", "{\\rtf1 a}}}}b\\par c", {"a"}},
      {"cut in a control word", "{\\rtf1 a\\pa", {"a"}},
      {"cut after a backslash", "{\\rtf1 a\\", {"a"}},
      {"cut in a hex escape", "{\\rtf1 a\\'e", {"a"}},
      {"cut after the quote", "{\\rtf1 a\\'", {"a"}},
      {"bad hex digits", "{\\rtf1 a\\'zzb\\'4}", {"azzb"}},
      {"cut before a parameter", "{\\rtf1 a\\u", {"a"}},
      {"cut in binary data", "{\\rtf1 a{\\bin99999 xyz", {"a"}},
      {"negative binary length", "{\\rtf1 a\\bin-5 b}", {"ab"}},
      {"huge parameters", "{\\rtf1 \\uc99999999999999999999\\u99999999999999999999 a\\par}", {"a"}},
      {"only the signature", "{\\rtf", {}},
  };
  for (const auto& c : cases) ExpectLines(c);
}

// Cutting a document we wrote anywhere gives its first lines and a prefix of
// the next one, never anything else.
TEST(RtfReader, EveryCutOfAWrittenDocumentGivesAPrefix) {
  const Lines lines = {"\xCF\xF0\xE8 {x} \\y", "", "\xE0 \xE1\t", "last"};
  const std::string rtf = WriteRtf(lines);
  // Every prefix length from 0 to the full size is tried, so each token WriteRtf emits is cut at
  // every byte.
  for (std::size_t cut = 0; cut <= rtf.size(); ++cut) {
    SCOPED_TRACE(cut);
    const Lines got = ParseRtf(std::string_view(rtf).substr(0, cut));
    ASSERT_LE(got.size(), lines.size());
    for (std::size_t i = 0; i + 1 < got.size(); ++i) EXPECT_EQ(got[i], lines[i]);
    if (!got.empty()) {
      // Only the last line may be partial, since the cut can fall inside it.
      EXPECT_TRUE(lines[got.size() - 1].starts_with(got.back()));
    }
  }
}

// The text loop that uses vector instructions, where the processor has them,
// must stop where the portable loop stops and give the same bytes, whatever
// the mix of text, escapes (good, bad, cut by the end) and other tokens, and
// wherever they fall in its blocks of 32 bytes.
TEST(RtfReader, TextDecodingMatchesThePortableLoop) {
  // Plain and high bytes, good and broken hex escapes, escaped backslashes, control words, braces,
  // raw line ends and a NUL, so random sequences put each kind at every offset of a block.
  const std::string_view tokens[] = {"a",       "Z",
                                     " ",       ".",
                                     "\x80",    "\\'e0",
                                     "\\'Cf",   "\\'0a",
                                     "\\'0D",   "\\'0d\\'0a",
                                     "\\'09",   "\\'ff",
                                     "\\'",     "\\'g1",
                                     "\\'1",    "\\'1g",
                                     "\\\\'41", "\\\\",
                                     "\\par ",  "\\par",
                                     "{",       "}",
                                     "\r",      "\n",
                                     "\r\n",    std::string_view("\0", 1)};
  std::mt19937 random(1035);
  for (int round = 0; round < 20'000; ++round) {
    std::string content;
    const int count = static_cast<int>(random() % 120);
    for (int i = 0; i < count; ++i) content += tokens[random() % std::size(tokens)];
    // Both loops run to the end, each stop byte passed over as it is.
    const auto decode = [&content](auto loop) {
      std::string out(content.size(), '\0');
      std::vector<std::size_t> stops;
      const char* p = content.data();
      const char* const end = p + content.size();
      char* write = out.data();
      for (;;) {
        // Each loop decodes into write until a byte it does not handle and returns that position;
        // the driver records it and copies the byte unchanged so decoding resumes after it.
        p = loop(p, end, write);
        if (p == end) break;
        stops.push_back(static_cast<std::size_t>(p - content.data()));
        *write++ = *p++;
      }
      out.resize(static_cast<std::size_t>(write - out.data()));
      return std::pair(out, stops);
    };
    // Comparing the stop offsets as well as the bytes checks that the vector loop stops where the
    // portable one does.
    ASSERT_EQ(decode(rtf::DecodeText), decode(rtf::DecodeTextPortable)) << content;
  }
}

}  // namespace
}  // namespace besedka::storage
