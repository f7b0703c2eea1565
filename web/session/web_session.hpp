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
#include "run/pacing.hpp"

namespace ml {

// The most a run in the page is given, whoever wrote its address: a day at
// the program's pace, and a key every half second of it. Scripted
// addresses and share links beyond them are refused, so no address holds
// the page for longer than a day or asks it for more than such a session
// needs.
inline constexpr uint32_t kWebMaxTicks = static_cast<uint32_t>(kDefaultRateHz) * 60 * 60 * 24;
inline constexpr std::size_t kWebMaxKeys = kWebMaxTicks / 30;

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
  // words of the command line, or saying which of the page's limits it
  // passes. The run ends when tick `tick_limit` has ended (0: no limit),
  // as with --ticks; keys start `own_patterns` in place of their rows, as
  // with --pattern.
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

  // A replay's keys still to come are dropped: real keys go in from now.
  void take_over() { driver_->drop_script(); }
  // The tick of the script's last key (0 for none).
  uint32_t last_script_tick() const { return last_script_tick_; }

  void toggle_pause() { driver_->toggle_pause(); }
  bool paused() const { return driver_->paused(); }
  // Ctrl+F11 and Ctrl+F12: returns the new rate (0: unpaced).
  double change_rate(bool faster) { return driver_->change_rate(faster); }
  double rate_hz() const { return driver_->rate_hz(); }
  void set_rate(double rate_hz) { driver_->set_rate(rate_hz); }
  // Ctrl+F9: back to the default rate, which it returns.
  double default_rate() { return driver_->default_rate(); }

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
  // The session so far as --save-keys writes it, for --play.
  std::string session_file() const { return session_file_text(driver_->session()); }

 private:
  WebMode mode_ = WebMode::Interactive;
  Clock clock_ = nullptr;
  uint32_t last_script_tick_ = 0;
  std::unique_ptr<EngineDriver> driver_;
};

}  // namespace ml
