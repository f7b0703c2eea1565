#pragma once
// How far a long scripted run has got, on standard error when that is a
// terminal: the tick, of how many, and the time left, rewritten in place
// and cleared when the run ends. Runs that end within a moment show
// nothing, and nothing goes to a pipe or a file.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace ml {

class HeadlessProgress {
 public:
  using Clock = std::function<int64_t()>;  // nanoseconds
  // Shown from this long after the start, this often.
  static constexpr int64_t kQuietNs = 500'000'000;
  static constexpr int64_t kEveryNs = 250'000'000;

  // `out` null: silent. `last_tick`: where the run ends, when known.
  HeadlessProgress(std::FILE* out, std::optional<uint32_t> last_tick, Clock clock);
  // On standard error if it is a terminal, on the monotonic clock.
  static HeadlessProgress for_terminal(std::optional<uint32_t> last_tick);

  // Tick `ticks` has ended.
  void ticked(uint32_t ticks);
  // The run is over: the line goes.
  void finish();

  // "tick 1200 of 5000, 3 s left", "tick 1200".
  static std::string text(uint32_t ticks, std::optional<uint32_t> last_tick, int64_t elapsed_ns);

 private:
  std::FILE* out_;
  std::optional<uint32_t> last_tick_;
  Clock clock_;
  int64_t start_ns_ = 0;
  int64_t next_ns_ = 0;
  std::size_t shown_ = 0;  // characters on the line now
};

}  // namespace ml
