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
    if (window->open(options.saver_window, error)) return window;
  } else {
    auto screens = std::make_unique<SdlSaverScreens>();
    if (screens->open(error)) return screens;
  }
  return nullptr;
}

}  // namespace

int run_screensaver(const Options& options) {
  // Enter before the first tick closes the title screen at once, so the
  // run is in auto design mode before anything is shown.
  ScriptedRun run(options, {ScheduledKey{0, kEnter}});
  std::string error;
  // The screens first: SDL makes SIGINT and SIGTERM a quit request only
  // where no handler is set yet, and opening the outputs sets one that
  // would end the run at once, writing none of them.
  std::unique_ptr<SaverOutput> output = open_output(options, error);
  if (!output) return report_failure(error);
  if (!run.open(error)) return report_failure(error);
  const int status = run_saver_loop(run, options.fps, *output);
  output.reset();
  if (!run.finish(error)) return report_failure(error);
  return status;
}

}  // namespace ml
