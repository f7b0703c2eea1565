#include "headless/headless_runner.hpp"

#include "run/scripted_run.hpp"
#include "capture/recorder.hpp"
#include "shell/engine.hpp"

namespace ml {

int drive_headless(Engine& engine, KeyFeeder& feeder, std::optional<uint32_t> tick_limit,
                   Recorder* recorder, double tick_rate) {
  feeder.deliver_due(0, engine.keys());
  for (;;) {
    const EngineResult r = engine.run();
    switch (r.event) {
      case EngineEvent::TickDue:
        if (tick_limit && engine.ticks() == *tick_limit) {
          // The screen the run ends on (the one --screenshot writes) is the
          // recording's last sample, taken when it falls due.
          if (recorder) recorder->add_screen(engine.gfx().screen());
          return 0;
        }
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

int run_headless(const Options& options, std::vector<ScheduledKey> keys) {
  std::string error;
  ScriptedRun run(options, std::move(keys));
  if (!run.open(error)) return report_failure(error);
  // Last of the checks: the recording is written in place from the start.
  Recorder recorder(record_settings(options));
  if (!options.record_path.empty() && !recorder.start(options.record_path, error))
    return report_failure(error);
  const int status =
      drive_headless(run.engine(), run.feeder(), options.ticks, &recorder, options.fps);
  recorder.stop();
  if (!run.finish(error)) return report_failure(error);
  return recorder.failed() ? 1 : status;
}

}  // namespace ml
