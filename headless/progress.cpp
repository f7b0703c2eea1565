/*
 * Draws a one-line progress display, throttled first by tick count, then by the clock. Each draw
 * sets the next due time and leaves its length in shown_. The next draw and finish() use that
 * length to blank leftovers.
 */
#include "headless/progress.hpp"

#include <unistd.h>

#include <cmath>
#include <utility>

#include "run/pacing.hpp"

namespace ml {

namespace {
// The clock is read once every so many ticks, which take microseconds each.
constexpr uint32_t kTicksPerLook = 256;
}  // namespace

HeadlessProgress::HeadlessProgress(std::FILE* out, std::optional<uint32_t> last_tick,
                                   Clock clock)
    : out_(out), last_tick_(last_tick), clock_(std::move(clock)) {
  if (out_) start_ns_ = clock_();
  next_ns_ = start_ns_ + kQuietNs;
}

HeadlessProgress HeadlessProgress::for_terminal(std::optional<uint32_t> last_tick) {
  return {::isatty(STDERR_FILENO) ? stderr : nullptr, last_tick, monotonic_ns};
}

void HeadlessProgress::ticked(uint32_t ticks) {
  if (!out_ || ticks % kTicksPerLook != 0) return;
  const int64_t now = clock_();
  if (now < next_ns_) return;
  // Counted from now, so a late draw is not followed by a burst.
  next_ns_ = now + kEveryNs;
  std::string line = "moirelight: " + text(ticks, last_tick_, now - start_ns_);
  const std::size_t length = line.size();
  // Going from "10 s left" to "9 s left" needs one space.
  if (length < shown_) line.append(shown_ - length, ' ');  // over what was there
  std::fprintf(out_, "\r%s", line.c_str());
  std::fflush(out_);
  shown_ = length;
}

void HeadlessProgress::finish() {
  // Nothing drawn, or already cleared.
  if (!out_ || shown_ == 0) return;
  std::fprintf(out_, "\r%s\r", std::string(shown_, ' ').c_str());
  std::fflush(out_);
  shown_ = 0;
}

std::string HeadlessProgress::text(uint32_t ticks, std::optional<uint32_t> last_tick,
                                   int64_t elapsed_ns) {
  std::string t = "tick " + std::to_string(ticks);
  if (!last_tick || ticks == 0) return t;
  // Assumes a steady pace: 1200 of 5000 ticks in 0.9 s leaves 0.9 * 3800 / 1200 = 2.85, shown as
  // 3. Doubles let an overrun go negative, then clamp to 0.
  const double left_s = static_cast<double>(elapsed_ns) / 1e9 *
                        (static_cast<double>(*last_tick) - ticks) / ticks;
  return t + " of " + std::to_string(*last_tick) + ", " +
         std::to_string(static_cast<long long>(std::ceil(std::max(0.0, left_s)))) + " s left";
}

}  // namespace ml
