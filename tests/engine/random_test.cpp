/*
 * Checks the two Random implementations. ClockSeededRandom draws evenly below a bound, gives 0 for
 * a bound of 1 or less, and repeats its draws for a fixed seed whatever Reseed is called.
 * ScriptedRandom replays its queued values, then gives zero, and counts draws and reseeds.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <array>

namespace besedka::engine {
namespace {

TEST(ClockSeededRandom, DrawsEveryValueBelowTheBoundAndZeroForNoBound) {
  ClockSeededRandom random;
  EXPECT_EQ(random.Below(0), 0);
  EXPECT_EQ(random.Below(-5), 0);
  EXPECT_EQ(random.Below(1), 0);
  std::array<int, 6> seen{};
  for (int i = 0; i < 6000; ++i) {
    const int value = random.Below(6);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 6);
    ++seen[static_cast<std::size_t>(value)];
  }
  for (int count : seen) EXPECT_GT(count, 800);  // about 1000 each
}

TEST(ClockSeededRandom, RepeatsItsDrawsForTheSameSeedAndIgnoresReseed) {
  ClockSeededRandom first(42);
  ClockSeededRandom second(42);
  for (int i = 0; i < 100; ++i) {
    second.Reseed();
    EXPECT_EQ(first.Below(1000), second.Below(1000));
  }
}

TEST(ScriptedRandom, GivesItsScriptThenZero) {
  ScriptedRandom random{3, 1};
  random.Reseed();
  EXPECT_EQ(random.Below(5), 3);
  EXPECT_EQ(random.Below(2), 1);
  EXPECT_TRUE(random.used_up());
  EXPECT_EQ(random.Below(9), 0);
  // The zero drawn after the script ran out is counted too, so the total is 3.
  EXPECT_EQ(random.draws(), 3);
  EXPECT_EQ(random.reseeds(), 1);
}

}  // namespace
}  // namespace besedka::engine
