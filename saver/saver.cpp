/*
 * Runs the screensaver by handing run_saver a factory that opens either a window someone else owns
 * or fullscreen windows of its own, and passes back the status that call returns.
 */
#include "saver/saver.hpp"

#include <memory>
#include <string>

#include "loop/saver_loop.hpp"
#include "saver/standalone.hpp"
#include "saver/x11_window.hpp"

namespace ml {

int run_screensaver(const ScreensaverSettings& settings) {
  RunOutputs files(settings.files);
  return run_saver(settings.run, &files, [&](std::string& error) -> std::unique_ptr<SaverView> {
    const ScalingChoice scaling(settings.scaling);
    if (settings.embedded) {
      auto window = std::make_unique<X11SaverWindow>();
      if (window->open(settings.window, scaling, error)) return window;
    } else {
      auto screens = std::make_unique<SdlSaverWindows>();
      if (screens->open(scaling, error)) return screens;
    }
    // Reached when the chosen open failed, with its reason in `error`.
    return nullptr;
  });
}

}  // namespace ml
