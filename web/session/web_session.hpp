#pragma once
// One run of the program in a web page, with no browser in it, so the
// rules can be tested natively. Three kinds of run:
//   Scripted     what --headless does: keys from the script at their
//                ticks, waits take no time, as fast as the page allows;
//   Interactive  real keys into a PC's 15-keystroke buffer, ticks paced
//                by the window's rules, every key logged as a key script;
//   Replay       the script's keys at their ticks, paced like Interactive;
//                real keys are taken once the script is used up.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "keyboard/host_keys.hpp"
#include "run/engine_driver.hpp"

namespace ml {

enum class WebMode : uint8_t { Scripted, Interactive, Replay };
enum class WebState : uint8_t { Running, Ended };

// What the page does with a key press.
struct WebKey {
  HostAction action = HostAction::None;  // the page's own key
  bool for_program = false;  // the program takes it: the browser must not act on it
  bool text_follows = false;  // its character comes as text (WebSession::text)
};

class WebSession {
 public:
  using Clock = int64_t (*)();  // monotonic nanoseconds

  // The script is parsed as --keys parses it; false with `error` in the
  // words of the command line. The run ends when tick `tick_limit` has
  // ended (0: no limit), as with --ticks; keys start `own_patterns` in
  // place of their rows, as with --pattern.
  bool open(uint16_t seed, const std::string& script, WebMode mode, uint32_t tick_limit,
            Clock clock, std::string& error, const OwnPatterns& own_patterns = {});

  // Scripted: runs until the tick limit, the script runs out at a read,
  // the program quits, or `budget_ns` is spent.
  WebState run_scripted(int64_t budget_ns);
  // Interactive and Replay: runs whatever is due now, for `budget_ns` at
  // most, so the picture still comes when ticks are many.
  WebState advance(int64_t budget_ns);

  // A key going down: its HID usage, the layout's character on it (0 for
  // none), the character it types with the modifiers applied (0 for none)
  // and the modifiers as KeyModBits.
  WebKey key_down(uint16_t usage, char32_t layout_char, char32_t text_char, uint8_t mods);

  void toggle_pause() { driver_->toggle_pause(); }
  bool paused() const { return driver_->paused(); }
  // Ctrl+F11 and Ctrl+F12: returns the new rate (0: unpaced).
  double change_rate(bool faster) { return driver_->change_rate(faster); }

  const Engine& engine() const { return driver_->engine(); }
  Engine& engine() { return driver_->engine(); }
  // How often the engine has run: the screen changes only when it does.
  uint64_t steps() const { return driver_->steps(); }
  uint16_t seed() const { return driver_->seed(); }
  WebState state() const { return driver_->over() ? WebState::Ended : WebState::Running; }
  // Through the program's own quit.
  bool exited() const { return driver_->end() == DriveEnd::ProgramExit; }
  bool takes_real_keys() const;
  // Every key the run was given so far, as a script that replays it.
  std::string session_script() const { return driver_->session_script(); }

 private:
  WebMode mode_ = WebMode::Interactive;
  Clock clock_ = nullptr;
  std::unique_ptr<EngineDriver> driver_;
};

}  // namespace ml
