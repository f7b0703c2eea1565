#pragma once
// When ticks run: the tick schedule, the rates the speed keys step
// through, and the clock that paces a run. Pure arithmetic over a
// nanosecond clock, so the rules can be checked without waiting.
#include <cstdint>
#include <string>

namespace ml {

// The program's pace where nobody asked for another: a tick a frame of a
// 60 Hz display.
inline constexpr double kDefaultRateHz = 60;

// Ticks at a steady rate. A tick is taken when it falls due within half a
// tick period of now: presents that come at the tick rate then take one
// tick each even when they jitter about the moment a tick is due.
class TickSchedule {
 public:
  // Backlog beyond this is dropped, so a stall never makes the program race.
  static constexpr int64_t kMaxLagNs = 100'000'000;

  // `rate_hz` 0: unpaced, every tick is due at once.
  explicit TickSchedule(double rate_hz = kDefaultRateHz, int64_t now_ns = 0) { set_rate(rate_hz, now_ns); }

  // A new rate starts a new schedule: the next tick is due now.
  void set_rate(double rate_hz, int64_t now_ns);
  // After the program stood still (a wait, a read, a pause): due now,
  // without making up for the time that passed.
  void restart(int64_t now_ns) { due_ns_ = now_ns; }

  // Takes the next tick if it is due at `now_ns`.
  bool take(int64_t now_ns);
  // When take() next succeeds; for unpaced schedules, always now.
  int64_t next_take_ns() const { return due_ns_ - lead_ns(); }

  double rate_hz() const { return rate_hz_; }
  bool unpaced() const { return period_ns_ == 0; }

 private:
  int64_t lead_ns() const { return period_ns_ / 2; }

  double rate_hz_ = kDefaultRateHz;
  int64_t period_ns_ = 0;
  int64_t due_ns_ = 0;
};

// The tick rates Ctrl+F11 and Ctrl+F12 step through: halving down to
// 1 per second, doubling up to the top of --fps, and above that unpaced.
inline constexpr double kMinRateHz = 1;
inline constexpr double kMaxRateHz = 10000;
double slower_rate(double rate_hz);
double faster_rate(double rate_hz);
// "60 ticks/s", "7.5 ticks/s", "unpaced".
std::string describe_rate(double rate_hz);

// The monotonic clock the window runs on.
int64_t monotonic_ns();

}  // namespace ml
