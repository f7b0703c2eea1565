#include "saver/saver.hpp"

#include <memory>
#include <string>

#include "run/scripted_run.hpp"
#include "saver/loop.hpp"
#include "saver/standalone.hpp"
#include "saver/x11_window.hpp"

namespace ml {

namespace {

constexpr uint8_t kEnter = 13;

std::unique_ptr<SaverOutput> open_output(const Options& options, std::string& error) {
  if (options.saver == SaverMode::Embedded) {
    auto window = std::make_unique<X11SaverWindow>();
    if (window->open(options.saver_window, ScalingChoice(options.scaling), error)) return window;
  } else {
    auto screens = std::make_unique<SdlSaverScreens>();
    if (screens->open(ScalingChoice(options.scaling), error)) return screens;
  }
  return nullptr;
}

}  // namespace

int run_screensaver(const Options& options) {
  // Enter before the first tick closes the title screen at once, so the
  // run is in auto design mode before anything is shown.
  ScriptedRun run(options, {ScheduledKey{0, kEnter}});
  std::string error;
  if (!run.open(error)) return report_failure(error);
  std::unique_ptr<SaverOutput> output = open_output(options, error);
  if (!output) return report_failure(error);
  const int status = run_saver_loop(run, options.fps, *output);
  output.reset();
  if (!run.finish(error)) return report_failure(error);
  return status;
}

}  // namespace ml
