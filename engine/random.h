#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace besedka::engine {

/// The one source of randomness of the conversation.
class Random {
 public:
  virtual ~Random() = default;
  /// Called where the program reseeds from the clock: at the start of a turn
  /// and of an idle tick.
  virtual void Reseed() = 0;
  /// A uniform integer in 0 .. n-1; 0 when n is 0 or less.
  virtual int Below(int n) = 0;
};

/// Production generator, seeded once from the clock and the system's entropy.
/// Reseed() does not reseed: reseeding from a coarse clock before every draw
/// would repeat draws and can keep the thread spinning in the idle threshold
/// loop; one well-seeded stream gives the same uniform draws without that.
class ClockSeededRandom : public Random {
 public:
  ClockSeededRandom();
  explicit ClockSeededRandom(std::uint64_t seed) : engine_(seed) {}
  void Reseed() override {}
  int Below(int n) override;

 private:
  std::mt19937_64 engine_;
};

/// Test generator: Below() returns the scripted values in order (each must be
/// below its bound), then 0 once the script is used up. Counts the calls.
class ScriptedRandom : public Random {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<int> values) : values_(values) {}
  void Push(int value) { values_.push_back(value); }
  void Reseed() override { ++reseeds_; }
  int Below(int n) override;
  int reseeds() const { return reseeds_; }
  int draws() const { return draws_; }
  bool used_up() const { return values_.empty(); }

 private:
  std::deque<int> values_;
  int reseeds_ = 0;
  int draws_ = 0;
};

}  // namespace besedka::engine
