#pragma once

#include <utility>

#include "storage/log_format.h"

namespace besedka::engine {

/// Where the exit log gets "now" and the user's regional settings from.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual storage::LocalDateTime Now() = 0;
  virtual storage::RegionalSettings Regional() = 0;
};

/// A clock that always answers the same (tests, scripted runs).
class FixedClock : public Clock {
 public:
  FixedClock(storage::LocalDateTime now, storage::RegionalSettings regional)
      : now_(now), regional_(std::move(regional)) {}
  storage::LocalDateTime Now() override { return now_; }
  storage::RegionalSettings Regional() override { return regional_; }

 private:
  storage::LocalDateTime now_;
  storage::RegionalSettings regional_;
};

}  // namespace besedka::engine
