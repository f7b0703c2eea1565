#pragma once
// What every run shares, whatever drives it: the engine seeded, the trace
// and screenshot checked before anything draws, scripted keys handed over
// at their ticks, and the outputs written at the end.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "keyboard/pc_keyboard.hpp"
#include "run/key_script.hpp"
#include "run/options.hpp"
#include "run/session_log.hpp"
#include "capture/output_file.hpp"
#include "shell/engine.hpp"

namespace ml {

class ScriptedRun {
 public:
  ScriptedRun(const Options& options, std::vector<ScheduledKey> keys);
  ~ScriptedRun();
  ScriptedRun(const ScriptedRun&) = delete;
  ScriptedRun& operator=(const ScriptedRun&) = delete;

  // Opens the outputs and makes the engine, whose keyboard holds at most
  // `key_limit` keystrokes; false with `error` naming the file that cannot
  // be written.
  bool open(std::string& error, std::size_t key_limit = KeyBuffer::kCapacity);
  Engine& engine() { return *engine_; }

  // Before the run starts: the keys scheduled before the first tick.
  void deliver_first_keys();
  // At TickDue: whether --ticks says the run ends here.
  bool tick_limit_reached() const;
  // At TickDue, as the next tick begins: the keys scheduled by then.
  void deliver_due_keys();
  // At NeedKey: the next group of scripted keys at once; false when the
  // script is used up.
  bool deliver_next_group();
  bool script_used_up() const { return feeder_.exhausted(); }
  KeyFeeder& feeder() { return feeder_; }
  // A real key: into the keyboard buffer, if it has room, and into the
  // session that --save-keys writes.
  void type(const PcKeystroke& stroke);

  // Writes the trace, the screenshot and the session; false with `error`.
  bool finish(std::string& error);

 private:

  const Options& options_;
  KeyFeeder feeder_;
  SessionLog session_;
  uint16_t seed_ = 0;
  AtomicFile trace_file_;
  std::FILE* trace_out_ = nullptr;
  std::unique_ptr<Trace> trace_;
  std::unique_ptr<Engine> engine_;
};

// Prints "moirelight: <message>" on standard error; returns status 1.
int report_failure(const std::string& message);

}  // namespace ml
