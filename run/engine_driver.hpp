#pragma once
// The one loop that acts on what the engine asks for, whatever host runs
// it. It owns the engine, the scripted keys and the log of every key the
// run was given, and it alone answers the engine's events. A host only
// shows pictures, feeds real keys and says what time it is:
//   scripted  run_to_next_tick() until it says the run is over: keys from
//             the script at their ticks, waits take no time (--headless);
//   paced     advance() whenever next_step_ns() comes round on the host's
//             clock: ticks at the schedule's rate, waits in real time, and a
//             read with no key waits for type() (the window, the
//             screensavers, the page).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "keyboard/pc_keyboard.hpp"
#include "patterns/own_patterns.hpp"
#include "run/pacing.hpp"
#include "run/key_script.hpp"
#include "run/session_log.hpp"
#include "shell/engine.hpp"

namespace ml {

struct DriverSettings {
  uint16_t seed = 0;                   // what the clock's seconds would be
  std::vector<ScheduledKey> keys;      // the key script
  std::optional<uint32_t> tick_limit;  // the run ends when this tick has ended
  // Keystrokes the keyboard buffer holds: a PC's 15 where a person types.
  std::size_t key_limit = KeyBuffer::kCapacity;
  double rate_hz = kDefaultRateHz;     // paced runs: ticks a second; 0 unpaced
  // Paced runs: whether real keys go in while scripted ones are still to
  // come (the window's --play) or only once the script is used up (the
  // page's replays).
  bool real_keys_during_script = true;
  OwnPatterns own_patterns{};          // keys' patterns in place of their rows
};

// Why a run is over.
enum class DriveEnd : uint8_t {
  Running,
  TickLimit,     // the tick limit's tick has ended
  ScriptUsedUp,  // a read waited and the script had no keys left (scripted)
  ProgramExit,   // the program quit; exit_status() says how
  Stopped,       // the host ended it (a close button, a signal, input)
};

class EngineDriver {
 public:
  // "The time now" on the host's monotonic clock, in nanoseconds.
  using Clock = std::function<int64_t()>;
  static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

  // Makes the engine and hands it the keys due before the first tick.
  // `clock` paces advance(); a scripted run never reads it.
  EngineDriver(DriverSettings settings, Clock clock = monotonic_ns);
  EngineDriver(const EngineDriver&) = delete;
  EngineDriver& operator=(const EngineDriver&) = delete;

  // The host's clock, which paces this run.
  int64_t now_ns() const { return clock_(); }

  Engine& engine() { return *engine_; }
  const Engine& engine() const { return *engine_; }
  uint16_t seed() const { return seed_; }

  // Scripted: runs until the next tick has begun, its keys delivered (true),
  // or the run is over (false).
  bool run_to_next_tick();

  // A new tick limit; a run that ended at the old one goes on to it.
  void set_tick_limit(std::optional<uint32_t> tick_limit);

  // Paced: runs whatever is due now, for as long as that takes but no
  // later than `until_ns` once something ran, so the picture still comes
  // when ticks are many or slow.
  void advance(int64_t until_ns);
  // When advance() next has something to do; kNever while paused, over, or
  // waiting in a read for a real key.
  int64_t next_step_ns() const;

  // Whether the engine ran since the host last asked: its screen may differ.
  bool take_changed();

  // A real keystroke, as a PC keyboard delivers it: into the keyboard
  // buffer and the session log, if the run takes real keys now and the
  // buffer has room. False when it was dropped.
  bool type(const PcKeystroke& stroke);
  bool takes_real_keys() const;
  bool script_used_up() const { return feeder_.exhausted(); }

  // Pause and the speed keys. Resuming, or a new rate, starts the schedule
  // afresh: no ticks are made up for the time that passed.
  void toggle_pause();
  bool paused() const { return paused_; }
  double change_rate(bool faster);  // returns the new rate; 0 is unpaced
  double rate_hz() const { return schedule_.rate_hz(); }

  // The host ends the run (it is over from now on).
  void stop();
  bool over() const { return end_ != DriveEnd::Running; }
  DriveEnd end() const { return end_; }
  int exit_status() const { return exit_status_; }  // 0 unless the program said otherwise

  // How often the engine has run; the screen changes only when it does.
  uint64_t steps() const { return steps_; }
  // Every key the run was given so far, as a script that replays it.
  std::string session_script() const { return log_.script(); }
  // The session so far as --save-keys writes it.
  SessionFile session() const;

 private:
  // What the engine last asked for.
  enum class Step : uint8_t { Run, Tick, Read, Wait };

  void step_engine(int64_t now_ns);
  bool at_tick_limit() const;
  void deliver_due_keys();    // as the next tick begins
  bool deliver_next_group();  // at a read with an empty buffer

  uint16_t seed_;
  std::optional<uint32_t> tick_limit_;
  bool real_keys_during_script_;
  Clock clock_;
  std::unique_ptr<Engine> engine_;
  KeyFeeder feeder_;
  SessionLog log_;
  TickSchedule schedule_;
  Step step_ = Step::Run;
  int64_t wait_end_ns_ = 0;
  uint64_t steps_ = 0;
  bool changed_ = true;
  bool paused_ = false;
  DriveEnd end_ = DriveEnd::Running;
  int exit_status_ = 0;
};

}  // namespace ml
