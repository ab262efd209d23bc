#include "engine/random.h"

#include <cassert>
#include <chrono>

namespace besedka::engine {

ClockSeededRandom::ClockSeededRandom() {
  std::random_device device;
  const auto now = static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  std::seed_seq seed{static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32),
                     device(), device()};
  engine_.seed(seed);
}

int ClockSeededRandom::Below(int n) {
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

int ScriptedRandom::Below(int n) {
  ++draws_;
  if (values_.empty()) return 0;
  const int value = values_.front();
  values_.pop_front();
  // A script that does not fit the draw is a fault in the test itself.
  assert(value >= 0 && (value < n || (n <= 0 && value == 0)));
  return n <= 0 ? 0 : value;
}

}  // namespace besedka::engine
