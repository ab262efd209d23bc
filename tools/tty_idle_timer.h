#pragma once

#include <chrono>

namespace besedka::tools {

/// The terminal's one-second idle timer, ticking as the window's timer does:
/// a tick that comes late (a turn ran long, the machine was busy) is one tick,
/// and the next one is due a second after it, not once for every second
/// missed. Time is given by the caller, so it can be tested without waiting.
class IdleTimer {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  static constexpr std::chrono::milliseconds kPeriod{1000};

  /// Started at `start`: the first tick is due a period later.
  explicit IdleTimer(TimePoint start) : due_(start + kPeriod) {}

  /// Milliseconds from `now` until the next tick is due; 0 when it is due.
  int WaitMs(TimePoint now) const;

  /// Whether a tick is due at `now`. A due tick is taken: the next one is due
  /// a period after it, or a period after `now` when that has passed too.
  bool Take(TimePoint now);

 private:
  TimePoint due_;
};

}  // namespace besedka::tools
