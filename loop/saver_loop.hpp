#pragma once
// A screensaver run: auto design mode from the first tick, no title and no
// keys, paced like the window and shown wherever the output draws.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gfx/frame.hpp"
#include "run/engine_driver.hpp"
#include "run/host_run.hpp"
#include "run/run_settings.hpp"

namespace ml {

// Where a screensaver run shows its frames and hears from the outside.
class SaverView {
 public:
  struct Events {
    bool end = false;     // a signal, the window gone, the user back
    bool redraw = false;  // the window was resized or uncovered
  };

  virtual ~SaverView() = default;
  // Handles whatever happens until `until_ns` on the monotonic clock, and
  // returns early when the run should end or the picture be drawn again.
  virtual Events wait_until(int64_t until_ns) = 0;
  virtual void present(const Frame& frame) = 0;
  // The display's refresh rate in Hz; 0 when it does not say.
  virtual int refresh_hz() const = 0;
};

// Runs `driver`, whose first key (Enter, at tick 0) the run's script
// holds, on its clock until the output or the run ends it. The last frame
// stays shown.
void run_saver_loop(EngineDriver& driver, SaverView& output);

// Opens where the screensaver shows; null with `error`.
using SaverOpener = std::function<std::unique_ptr<SaverView>(std::string& error)>;

// A screensaver's run, shown where `open` opens, writing `files` (null:
// none); returns the exit status.
int run_saver(const RunSettings& run, RunFiles* files, const SaverOpener& open);

}  // namespace ml
