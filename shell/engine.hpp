#pragma once
// The whole program as a state machine that a host drives one step at a
// time. run() goes on until something only the host can provide: the start
// of the next tick (so it can deliver scripted keys, pace, or stop), a key
// for a read that waits, a wait in real time, or the end of the program.
// Nothing blocks inside, and restarting from a text screen is a transition,
// not a call, so nothing grows however often the user goes round.
#include <cstdint>

#include "elements/element_context.hpp"
#include "elements/element_states.hpp"
#include "elements/pattern_state.hpp"
#include "elements/random.hpp"
#include "gfx/gfx.hpp"
#include "gfx/key_buffer.hpp"
#include "patterns/own_patterns.hpp"
#include "shell/auto_designer.hpp"
#include "shell/host_texts.hpp"

namespace ml {

enum class EngineEvent : uint8_t {
  TickDue,  // the next tick is about to begin
  NeedKey,  // a read waits on an empty keyboard buffer
  Wait,     // wait `wait_ms` milliseconds, then call run() again
  Exit,     // the program has ended with `exit_status`
};

struct EngineResult {
  EngineEvent event;
  uint32_t wait_ms = 0;
  int exit_status = 0;
};

// The screen the program is showing or waiting in.
enum class EngineScreen : uint8_t { Start, Title, Pattern, Options, Exit, Closing, Ended };

struct ShellFlags {
  uint8_t title = 1;
  uint8_t options = 0;
  uint8_t restart = 0;
};

struct SavedGraphicsState {
  int16_t colour = 0;
  uint16_t line_style = 0;
  FillMask fill{};
};

class Engine {
 public:
  // `seed` stands for the clock's seconds, read when the run is seeded.
  explicit Engine(uint16_t seed);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  EngineResult run();

  uint32_t ticks() const { return ticks_; }  // ticks begun so far
  EngineScreen screen_shown() const;
  KeyBuffer& keys() { return keys_; }
  const KeyBuffer& keys() const { return keys_; }
  Gfx& gfx() { return gfx_; }
  const Gfx& gfx() const { return gfx_; }
  void set_trace(Trace* t) { gfx_.set_trace(t); }
  // The host's own lines on the title and closing screens (the desktop's
  // unless set); set before the first run().
  void set_host_texts(const HostTexts& texts) { texts_ = texts; }
  // Patterns that keys start in place of their rows of the key table, for
  // the whole run; set before the first run().
  void set_own_patterns(const OwnPatterns& own) { own_patterns_ = own; }
  const OwnPatterns& own_patterns() const { return own_patterns_; }

  // Read-only views of the program's state, for tests and checks.
  const PatternState& pattern() const { return pattern_; }
  const ElementStates& elements() const { return elements_; }
  const AutoDesigner& auto_designer() const { return auto_; }
  const ShellFlags& flags() const { return flags_; }
  const Random& random() const { return random_; }
  uint8_t applied_line_style() const { return applied_line_style_; }

 private:
  enum class State : uint8_t {
    ProgramEntry,
    StartSequence,
    TitleSparkle,     // tick: one sparkle draw, then the key poll
    TitleRead,
    TitleReadSecond,
    LoopHead,
    FrameStart,       // tick: frame count, element pass, key poll
    ReadKey,
    ReadExtended,
    OptionsRead,
    ExitRead,
    ClosingScreen,    // after the first Y's wait
    ClosingRead,
    ExitFinish,       // after the second Y's wait
    Ended,
  };

  bool begin_tick();  // false: yield TickDue first
  bool take_key(uint8_t& ch);
  void frame_loop_entry();
  void frame_start();
  void dispatch_character(uint8_t ch);
  void dispatch_extended(uint8_t scan);
  void pattern_key(bool extended, uint8_t code);
  void open_options_screen();
  void start_new_auto_run();
  EngineResult wait_then(State next, uint32_t ms);

  Gfx gfx_;
  KeyBuffer keys_;
  PatternState pattern_;
  ElementStates elements_;
  Random random_;
  ElementContext ctx_{gfx_, pattern_, random_};
  AutoDesigner auto_;
  ShellFlags flags_;
  SavedGraphicsState saved_;
  HostTexts texts_ = kDesktopTexts;
  OwnPatterns own_patterns_;
  uint8_t applied_line_style_ = 0;
  uint16_t seed_;
  State state_ = State::ProgramEntry;
  bool tick_yielded_ = false;
  uint32_t ticks_ = 0;
};

}  // namespace ml
