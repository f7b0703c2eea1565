#pragma once
// What the window's title says, the only feedback a window started from a
// menu has: the window's keys for a moment after it opens, a recording
// going on with its length, pause, a new tick rate and a saved picture for
// a moment, and, in a replayed session, the replay and when the keyboard
// takes over. Times are the window's clock in nanoseconds.
#include <cstdint>
#include <optional>
#include <string>

namespace ml {

class TitleBar {
 public:
  static constexpr const char* kName = "moirelight";
  static constexpr const char* kKeys =
      "Ctrl+F5 picture, Ctrl+F7 record, Alt+Enter full screen, Ctrl+F10 fill, Pause, "
      "Ctrl+F11/F12 speed";
  static constexpr int64_t kKeysNs = 10'000'000'000;  // the keys shown at the start
  static constexpr int64_t kRateNs = 2'000'000'000;
  static constexpr int64_t kFlashNs = 3'000'000'000;

  // `replaying`: the run started from a key script that the window plays.
  TitleBar(int64_t now_ns, bool replaying);

  void set_paused(bool paused) { paused_ = paused; }
  // Whether a recording goes on; its length counts from when it began.
  void set_recording(bool recording, int64_t now_ns);
  bool recording() const { return recording_since_ns_.has_value(); }
  // The script's keys are all delivered: the keyboard is the user's now.
  void set_script_used_up(int64_t now_ns);
  // A new tick rate, said for a moment; `rate` as describe_rate says it.
  void show_rate(std::string rate, int64_t now_ns);
  // A short notice, such as a saved picture's name, for a moment.
  void flash(std::string text, int64_t now_ns);

  std::string text(int64_t now_ns) const;
  // When text() next changes by itself.
  int64_t next_change_ns(int64_t now_ns) const;

 private:
  struct Timed {
    std::string text;
    int64_t until_ns = 0;
  };
  static bool showing(const Timed& t, int64_t now_ns) { return now_ns < t.until_ns; }

  Timed keys_;
  Timed rate_;
  Timed flash_;
  Timed replay_over_;
  bool replaying_;
  bool paused_ = false;
  std::optional<int64_t> recording_since_ns_;
};

// A recording's length as a clock shows it: 0:07, 12:34, 1:02:03.
std::string clock_text(int64_t elapsed_ns);

}  // namespace ml
