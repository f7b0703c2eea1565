#include "saver/saver.hpp"

#include <memory>
#include <string>

#include "outputs/run_outputs.hpp"
#include "run/engine_driver.hpp"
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
  std::string error;
  // The screens first: SDL makes SIGINT and SIGTERM a quit request only
  // where no handler is set yet, and opening the outputs sets one that
  // would end the run at once, writing none of them.
  std::unique_ptr<SaverOutput> output = open_output(options, error);
  if (!output) return report_failure(error);
  RunOutputs outputs(options);
  if (!outputs.open(error)) return report_failure(error);
  // Enter before the first tick closes the title screen at once, so the
  // run is in auto design mode before anything is shown.
  EngineDriver driver(driver_settings(options, {ScheduledKey{0, kEnter}}));
  driver.engine().set_trace(outputs.trace());
  run_saver_loop(driver, *output);
  output.reset();
  if (!outputs.finish(driver.engine(), driver.session(), error)) return report_failure(error);
  return driver.exit_status();
}

}  // namespace ml
