/*
 * Checks PairFilter, which is built from a text and answers MayOccur for a fragment. The first
 * test compares it with FindFragment on every short string over two bytes and a space. It proves
 * the filter never rules out a fragment the scan finds. The second test shows it ruling out
 * fragments with a missing byte or adjacent pair, fragments longer than the text, and the empty
 * fragment.
 */
#include "engine/pair_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text.h"

namespace besedka::engine {
namespace {

// Every string over a three-letter alphabet up to `max_size` characters.
std::vector<std::string> AllStrings(std::size_t max_size) {
  // The list is read while it grows. Each string shorter than max_size gets three extensions, so
  // strings appear in size order. Size 6 gives 1 + 3 + 9 + 27 + 81 + 243 + 729 = 1093 strings.
  std::vector<std::string> result{""};
  for (std::size_t i = 0; i < result.size(); ++i) {
    if (result[i].size() == max_size) continue;
    for (char c : {'\xC0', '\xC1', ' '}) result.push_back(result[i] + c);
  }
  return result;
}

TEST(PairFilter, NeverRulesOutAFragmentTheScanFinds) {
  const std::vector<std::string> texts = AllStrings(6);
  const std::vector<std::string> fragments = AllStrings(4);
  int ruled_out = 0;
  for (const std::string& text : texts) {
    const PairFilter filter(text);
    for (const std::string& fragment : fragments) {
      const bool may_occur = filter.MayOccur(fragment);
      if (FindFragment(fragment, text)) {
        ASSERT_TRUE(may_occur) << "fragment '" << fragment << "' text '" << text << "'";
      }
      ruled_out += may_occur ? 0 : 1;
    }
  }
  // A filter that allowed everything would pass the loop above. This check rejects it.
  EXPECT_GT(ruled_out, 0);
}

TEST(PairFilter, RulesOutFragmentsWithAPairOrByteTheTextLacks) {
  const PairFilter filter("ABCD");
  EXPECT_TRUE(filter.MayOccur("BC"));
  EXPECT_TRUE(filter.MayOccur("D"));
  EXPECT_FALSE(filter.MayOccur("E"));
  EXPECT_FALSE(filter.MayOccur("CB"));
  EXPECT_FALSE(filter.MayOccur("ABCD."));  // longer than the text
  EXPECT_FALSE(filter.MayOccur(""));
}

}  // namespace
}  // namespace besedka::engine
