#include "headless/headless_runner.hpp"

#include "capture/recorder.hpp"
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
    drive_headless(driver, &recorder_, settings_.run.rate_hz);
    recorder_.stop();
    return !recorder_.failed();
  }

 private:
  const HeadlessSettings& settings_;
  Recorder recorder_;
};

}  // namespace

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

int run_headless(const HeadlessSettings& settings, std::vector<ScheduledKey> keys) {
  RunOutputs files(settings.files);
  HeadlessHost host(settings);
  return run_host(driver_settings(settings.run, std::move(keys)), &files, host);
}

}  // namespace ml
