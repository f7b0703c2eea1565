#include "run/pacing.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace ml {

void TickSchedule::set_rate(double rate_hz, int64_t now_ns) {
  rate_hz_ = rate_hz;
  period_ns_ = rate_hz > 0 ? std::max<int64_t>(1, std::llround(1e9 / rate_hz)) : 0;
  due_ns_ = now_ns;
}

bool TickSchedule::take(int64_t now_ns) {
  if (unpaced()) return true;
  if (now_ns + lead_ns() < due_ns_) return false;
  due_ns_ = std::max(due_ns_, now_ns + lead_ns() - kMaxLagNs);
  due_ns_ += period_ns_;
  return true;
}

namespace {
// Round rates, with the default among them, so that the speed keys always
// find their way back to it.
constexpr double kRateLadder[] = {1,   2,   5,    10,   15,   30,   60,
                                  120, 240, 500, 1000, 2000, 5000, 10000};
static_assert(kRateLadder[0] == kMinRateHz && std::end(kRateLadder)[-1] == kMaxRateHz);
static_assert(std::find(std::begin(kRateLadder), std::end(kRateLadder), kDefaultRateHz) !=
              std::end(kRateLadder));
}  // namespace

double slower_rate(double rate_hz) {
  if (rate_hz <= 0) return kMaxRateHz;
  // The rung below, from a rate on the ladder or between two (--fps 75).
  const double* rung = std::lower_bound(std::begin(kRateLadder), std::end(kRateLadder), rate_hz);
  return rung == std::begin(kRateLadder) ? kMinRateHz : rung[-1];
}

double faster_rate(double rate_hz) {
  if (rate_hz <= 0) return 0;
  const double* rung = std::upper_bound(std::begin(kRateLadder), std::end(kRateLadder), rate_hz);
  return rung == std::end(kRateLadder) ? 0 : *rung;  // beyond the top: unpaced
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
