#pragma once
// When a host that draws on its own clock shows the picture: only after it
// changed, and at most once a display refresh.
#include <cstdint>
#include <limits>

#include "present/present_timing.hpp"

namespace ml {

class PresentSchedule {
 public:
  static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

  // `refresh_hz` 0: the display does not say, and 60 is assumed.
  explicit PresentSchedule(int refresh_hz) : refresh_ns_(refresh_period_ns(refresh_hz)) {}

  void mark_changed() { changed_ = true; }
  bool changed() const { return changed_; }
  bool due(int64_t now_ns) const { return changed_ && now_ns >= next_ns(); }
  // When a present next falls due; kNever while nothing changed.
  int64_t next_due_ns() const { return changed_ ? next_ns() : kNever; }
  void presented(int64_t now_ns) {
    last_ns_ = now_ns;
    changed_ = false;
  }
  // Engine work between presents takes at most this, so the picture still
  // comes when ticks are many or slow.
  int64_t step_budget_ns() const { return refresh_ns_ / 2; }

 private:
  int64_t next_ns() const { return next_present_ns(last_ns_, refresh_ns_); }

  int64_t refresh_ns_;
  int64_t last_ns_ = 0;
  bool changed_ = false;
};

}  // namespace ml
