/*
 * Works out when ticks fall due and which rates can be stepped to.
 */
#include "run/pacing.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace ml {

void TickSchedule::set_rate(double rate_hz, int64_t now_ns) {
  rate_hz_ = rate_hz;
  // 60 Hz gives 16666667 ns; at least 1, because a period of 0 means unpaced.
  period_ns_ = rate_hz > 0 ? std::max<int64_t>(1, std::llround(1e9 / rate_hz)) : 0;
  due_ns_ = now_ns;
}

bool TickSchedule::take(int64_t now_ns) {
  if (unpaced()) return true;
  if (now_ns + lead_ns() < due_ns_) return false;
  // After a long stall at 60 Hz, six ticks at most are made up.
  due_ns_ = std::max(due_ns_, now_ns + lead_ns() - kMaxLagNs);
  due_ns_ += period_ns_;
  return true;
}

double slower_rate(double rate_hz) {
  if (rate_hz <= 0) return kMaxRateHz;
  return std::max(kMinRateHz, rate_hz / 2);
}

double faster_rate(double rate_hz) {
  // From 60, doubling reaches 7680 and then unpaced; slowing down from there starts at 10000.
  if (rate_hz <= 0 || rate_hz * 2 > kMaxRateHz) return 0;
  return rate_hz * 2;
}

std::string describe_rate(double rate_hz) {
  if (rate_hz <= 0) return "unpaced";
  char text[32];
  std::snprintf(text, sizeof text, rate_hz == 1 ? "%g tick/s" : "%g ticks/s", rate_hz);
  return text;
}

int64_t monotonic_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace ml
