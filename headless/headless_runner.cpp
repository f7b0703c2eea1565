#include "headless/headless_runner.hpp"

#include <cstdio>

#include "capture/recorder.hpp"
#include "headless/progress.hpp"
#include "outputs/run_outputs.hpp"
#include "run/engine_driver.hpp"

namespace ml {

namespace {

// A tick about to begin with no key waiting and none to come: the title
// and the frame loop only test for keys, so nothing can end the run.
bool never_ends(const EngineDriver& driver) {
  return !driver.tick_limit() && driver.script_used_up() && driver.engine().keys().empty();
}

}  // namespace

int drive_headless(EngineDriver& driver, Recorder* recorder, double tick_rate,
                   HeadlessProgress* progress) {
  const Engine& engine = driver.engine();
  while (driver.run_to_next_tick()) {
    if (never_ends(driver)) {
      std::fprintf(stderr,
                   "moirelight: the keys ran out after tick %u, on a screen that waits for "
                   "none; the run ends there, as --ticks %u would end it\n",
                   engine.ticks(), engine.ticks());
      driver.stop();
      break;
    }
    if (recorder) record_tick(*recorder, engine.gfx().screen(), engine.ticks(), tick_rate);
    if (progress) progress->ticked(engine.ticks());
  }
  if (progress) progress->finish();
  // A program left waiting on a screen ends the recording with it, and a
  // run ended at its tick limit, or where its keys ran out, with the screen
  // that tick left (the one --screenshot writes), each as one sample taken
  // when it falls due.
  if (recorder && driver.end() != DriveEnd::ProgramExit) recorder->add_screen(engine.gfx().screen());
  return driver.exit_status();
}

int run_headless(const Options& options, std::vector<ScheduledKey> keys) {
  if (!options.ticks && keys.empty()) {
    std::fprintf(stderr,
                 "moirelight: --headless: with neither --ticks nor --keys the run would never "
                 "end; give --ticks N (see --help)\n");
    return 2;
  }
  std::string error;
  RunOutputs outputs(options);
  if (!outputs.open(error)) return report_failure(error);
  EngineDriver driver(driver_settings(options, std::move(keys)));
  driver.engine().set_trace(outputs.trace());
  // Last of the checks: the recording is written in place from the start.
  Recorder recorder(record_settings(options));
  if (!options.record_path.empty() && !recorder.start(options.record_path, error))
    return report_failure(error);
  HeadlessProgress progress = HeadlessProgress::for_terminal(options.ticks);
  const int status = drive_headless(driver, &recorder, options.fps, &progress);
  recorder.stop();
  if (!outputs.finish(driver.engine(), driver.session(), error)) return report_failure(error);
  return recorder.failed() ? 1 : status;
}

}  // namespace ml
