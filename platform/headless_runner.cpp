/*
 * Runs the engine from a key script without a window and writes the outputs asked for.
 * run_headless() opens the outputs, builds the engine and hands both to drive_headless(), which
 * answers the engine's events until the tick limit, the end of the script or an exit. Only then
 * are the recording, trace and screenshot finished, in that order.
 */
#include "platform/headless_runner.hpp"

#include <cstdio>
#include <ctime>
#include <memory>

#include "platform/output_file.hpp"
#include "platform/recorder.hpp"
#include "platform/screenshot.hpp"
#include "shell/engine.hpp"

namespace ml {

namespace {
int fail(const std::string& message) {
  std::fprintf(stderr, "moirelight: %s\n", message.c_str());
  return 1;
}
}  // namespace

// `recorder` may be null, and without `tick_limit` only the script or the program ends the run.
int drive_headless(Engine& engine, KeyFeeder& feeder, std::optional<uint32_t> tick_limit,
                   Recorder* recorder, double tick_rate) {
  // Keys due at tick 0 must be in place before the engine first runs, or its first reads would
  // miss them.
  feeder.deliver_due(0, engine.keys());
  for (;;) {
    const EngineResult r = engine.run();
    switch (r.event) {
      case EngineEvent::TickDue:
        // The limit is tested first, so the event that reaches it is neither recorded nor followed
        // by more keys. With a limit of 3, the run returns as soon as ticks() is 3.
        if (tick_limit && engine.ticks() == *tick_limit) return 0;
        if (recorder) record_tick(*recorder, engine.gfx().screen(), engine.ticks(), tick_rate);
        feeder.deliver_due(engine.ticks() + 1, engine.keys());
        break;
      case EngineEvent::NeedKey:
        // The next group arrives at once, without a tick passing.
        if (!feeder.deliver_next_group(engine.keys())) {
          // The program is left waiting on this screen: it ends the recording.
          if (recorder) recorder->add_screen(engine.gfx().screen());
          return 0;
        }
        break;
      case EngineEvent::Wait:
        break;  // waits take no time here
      case EngineEvent::Exit:
        return r.exit_status;
    }
  }
}

// Keeps the low 16 bits of the time in seconds, so seeds repeat every 65536 seconds.
uint16_t clock_seed() { return static_cast<uint16_t>(std::time(nullptr) & 0xFFFF); }

int run_headless(const Options& options, std::vector<ScheduledKey> keys) {
  std::string error;
  // Outputs are checked before anything runs.
  AtomicFile trace_file;
  std::FILE* trace_out = nullptr;
  if (options.trace_path == "-") {
    trace_out = stdout;
  } else if (!options.trace_path.empty()) {
    if (!trace_file.open(options.trace_path, error)) return fail(error);
    trace_out = trace_file.file();
  }
  if (!options.screenshot_path.empty() && !check_writable(options.screenshot_path, error))
    return fail(error);
  // Last of the checks: the recording is written in place from the start.
  Recorder recorder(options.record_fps);
  if (!options.record_path.empty() && !recorder.start(options.record_path, error))
    return fail(error);

  // Tests whether a seed was given, not its value, so a seed of 0 counts.
  auto engine = std::make_unique<Engine>(options.seed ? *options.seed : clock_seed());
  std::unique_ptr<Trace> trace;
  if (trace_out) {
    trace = std::make_unique<Trace>(trace_out);
    engine->set_trace(trace.get());
  }

  KeyFeeder feeder(std::move(keys));
  drive_headless(*engine, feeder, options.ticks, &recorder, options.fps);
  recorder.stop();

  // Flush before commit, so the file is complete when it takes its final name. For standard output
  // trace_file was never opened, and abandon() does nothing.
  if (trace && !trace->flush()) {
    trace_file.abandon();
    return fail("cannot write " + options.trace_path + ": write failed");
  }
  if (!options.trace_path.empty() && options.trace_path != "-" &&
      !trace_file.commit(error))
    return fail(error);
  if (!options.screenshot_path.empty() &&
      !save_screenshot(engine->gfx().screen(), options.screenshot_path, error))
    return fail(error);
  return recorder.failed() ? 1 : 0;
}

}  // namespace ml
