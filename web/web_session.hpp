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
#include "keyboard/pc_keyboard.hpp"
#include "present/pacing.hpp"
#include "run/key_script.hpp"
#include "run/session_log.hpp"
#include "shell/engine.hpp"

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
  // ended (0: no limit), as with --ticks.
  bool open(uint16_t seed, const std::string& script, WebMode mode, uint32_t tick_limit,
            Clock clock, std::string& error);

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

  void toggle_pause();
  bool paused() const { return paused_; }
  // Ctrl+F11 and Ctrl+F12: returns the new rate (0: unpaced).
  double change_rate(bool faster);

  const Engine& engine() const { return *engine_; }
  Engine& engine() { return *engine_; }
  // How often the engine has run: the screen changes only when it does.
  uint64_t steps() const { return steps_; }
  uint16_t seed() const { return seed_; }
  WebState state() const { return ended_ ? WebState::Ended : WebState::Running; }
  bool exited() const { return exited_; }  // through the program's own quit
  bool takes_real_keys() const;
  // Every key the run was given so far, as a script that replays it.
  std::string session_script() const { return log_.script(); }

 private:
  enum class Step : uint8_t { Run, Tick, Read, Wait };
  void deliver(bool at_tick_start);
  bool type(const PcKeystroke& stroke);
  void step_engine(int64_t now);
  bool at_tick_limit() const { return tick_limit_ && engine_->ticks() == tick_limit_; }

  WebMode mode_ = WebMode::Interactive;
  Clock clock_ = nullptr;
  uint16_t seed_ = 0;
  uint32_t tick_limit_ = 0;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<KeyFeeder> feeder_;
  SessionLog log_;
  TickSchedule schedule_;
  Step step_ = Step::Run;
  uint64_t steps_ = 0;
  int64_t wait_end_ns_ = 0;
  bool paused_ = false;
  bool ended_ = false;
  bool exited_ = false;
};

}  // namespace ml
