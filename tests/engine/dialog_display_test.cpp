/*
 * Checks how DialogDisplay colours added lines, splits, deletes and clears them and reports each
 * change to one observer, and checks the six-entry colour table of ColorOfCode.
 */
#include "engine/dialog_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/color.h"

namespace besedka::engine {
namespace {

// Records each observer call as text in arrival order, with the added line's text and colour code.
class Recorder : public DisplayObserver {
 public:
  void LineAdded(const DisplayLine& line) override {
    events.push_back("add " + line.text + " " + std::to_string(line.color));
  }
  void LineRemoved(int index) override { events.push_back("remove " + std::to_string(index)); }
  void Cleared() override { events.push_back("clear"); }
  std::vector<std::string> events;
};

TEST(DialogDisplay, AColourCodeOutsideOneToSixKeepsTheColourSetLast) {
  DialogDisplay display;
  // Lines added before any valid code get colour 0.
  display.Add("a");
  display.ApplyColorCode(0);
  display.Add("b");
  display.ApplyColorCode(5);
  display.Add("c");
  for (ColorCode ignored : {0, 7, 255}) display.ApplyColorCode(ignored);
  display.Add("d");
  display.ApplyColorCode(1);
  display.Add("e");

  std::vector<int> colors;
  for (const DisplayLine& line : display.lines()) colors.push_back(line.color);
  EXPECT_EQ(colors, (std::vector<int>{0, 0, 5, 5, 1}));
}

TEST(DialogDisplay, TellsItsObserverOfEveryChange) {
  DialogDisplay display;
  Recorder recorder;
  display.SetObserver(&recorder);
  display.ApplyColorCode(2);
  display.Add("one");
  // A CR LF inside the text makes two lines, and each is reported as its own add.
  display.Add("two\r\nthree");
  display.Delete(3);   // outside: nothing
  display.Delete(-1);  // outside: nothing
  // This deletes index 2, "three", the only removal reported; Get outside the range returns an
  // empty string.
  display.Delete(display.GetCount() - 1);
  EXPECT_EQ(display.Get(1), "two");
  EXPECT_EQ(display.Get(2), "");
  EXPECT_EQ(display.Get(-1), "");
  display.Clear();
  EXPECT_EQ(display.GetCount(), 0);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"add one 2", "add two 2", "add three 2",
                                                       "remove 2", "clear"}));
}

TEST(ColorOfCode, KnowsSixColours) {
  EXPECT_EQ(ColorOfCode(1), (Rgb{192, 192, 192}));
  EXPECT_EQ(ColorOfCode(2), (Rgb{0, 0, 0}));
  EXPECT_EQ(ColorOfCode(3), (Rgb{255, 255, 255}));
  EXPECT_EQ(ColorOfCode(4), (Rgb{255, 255, 0}));
  EXPECT_EQ(ColorOfCode(5), (Rgb{255, 0, 0}));
  EXPECT_EQ(ColorOfCode(6), (Rgb{0, 0, 255}));
  // Codes outside 1..6 give no colour.
  EXPECT_FALSE(ColorOfCode(0));
  EXPECT_FALSE(ColorOfCode(7));
}

}  // namespace
}  // namespace besedka::engine
