#include "win32/headless_run.hpp"

#include <cstdio>

#include "run/engine_driver.hpp"
#include "win32/run_outputs.hpp"

namespace ml {

int run_headless(const Options& options, std::vector<ScheduledKey> keys) {
  std::string error;
  RunOutputs outputs(options);
  if (!outputs.open(error)) {
    std::fprintf(stderr, "moirelight: %s\n", error.c_str());
    return 1;
  }
  DriverSettings settings;
  settings.seed = run_seed(options);
  settings.keys = std::move(keys);
  settings.tick_limit = options.ticks;
  EngineDriver driver(std::move(settings));
  outputs.attach(driver.engine());
  while (driver.run_to_next_tick()) {
  }
  if (!outputs.finish(driver, error)) {
    std::fprintf(stderr, "moirelight: %s\n", error.c_str());
    return 1;
  }
  return driver.exit_status();
}

}  // namespace ml
