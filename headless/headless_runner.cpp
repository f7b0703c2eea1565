#include "headless/headless_runner.hpp"

#include <cstdio>

#include "capture/recorder.hpp"
#include "headless/progress.hpp"
#include "run/engine_driver.hpp"
#include "run/host_run.hpp"

namespace ml {

namespace {

// No window: the recording, if asked for, is all this host shows.
class HeadlessHost final : public RunHost {
 public:
  explicit HeadlessHost(const HeadlessSettings& s)
      : settings_(s), recorder_(s.record) {}

  // Last of the checks: the recording is written in place from the start.
  bool open(std::string& error) override {
    return settings_.record_path.empty() || recorder_.start(settings_.record_path, error);
  }

  bool show(EngineDriver& driver) override {
    HeadlessProgress progress = HeadlessProgress::for_terminal(settings_.run.ticks);
    drive_headless(driver, &recorder_, settings_.run.rate_hz, &progress);
    recorder_.stop();
    return !recorder_.failed();
  }

 private:
  const HeadlessSettings& settings_;
  Recorder recorder_;
};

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

int run_headless(const HeadlessSettings& settings, std::vector<ScheduledKey> keys) {
  if (!settings.run.ticks && keys.empty()) {
    std::fprintf(stderr,
                 "moirelight: --headless: with neither --ticks nor --keys the run would never "
                 "end; give --ticks N (see --help)\n");
    return 2;
  }
  RunOutputs files(settings.files);
  HeadlessHost host(settings);
  return run_host(driver_settings(settings.run, std::move(keys)), &files, host);
}

}  // namespace ml
