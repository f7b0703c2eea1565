#include "headless/headless_runner.hpp"

#include "capture/recorder.hpp"
#include "outputs/run_outputs.hpp"
#include "run/engine_driver.hpp"

namespace ml {

int drive_headless(EngineDriver& driver, Recorder* recorder, double tick_rate) {
  const Engine& engine = driver.engine();
  while (driver.run_to_next_tick())
    if (recorder) record_tick(*recorder, engine.gfx().screen(), engine.ticks(), tick_rate);
  // A program left waiting on a screen ends the recording with it, and a
  // run ended at its tick limit with the screen that tick left (the one
  // --screenshot writes), each as one sample taken when it falls due.
  if (recorder && (driver.end() == DriveEnd::ScriptUsedUp || driver.end() == DriveEnd::TickLimit))
    recorder->add_screen(engine.gfx().screen());
  return driver.exit_status();
}

int run_headless(const Options& options, std::vector<ScheduledKey> keys) {
  std::string error;
  RunOutputs outputs(options);
  if (!outputs.open(error)) return report_failure(error);
  EngineDriver driver(driver_settings(options, std::move(keys)));
  driver.engine().set_trace(outputs.trace());
  // Last of the checks: the recording is written in place from the start.
  Recorder recorder(record_settings(options));
  if (!options.record_path.empty() && !recorder.start(options.record_path, error))
    return report_failure(error);
  const int status = drive_headless(driver, &recorder, options.fps);
  recorder.stop();
  if (!outputs.finish(driver.engine(), driver.session(), error)) return report_failure(error);
  return recorder.failed() ? 1 : status;
}

}  // namespace ml
