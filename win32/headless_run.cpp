#include "win32/headless_run.hpp"

#include "outputs/run_outputs.hpp"
#include "run/engine_driver.hpp"

namespace ml {

// The native runner's, without the recording this build does not make.
int run_headless(const Options& options, std::vector<ScheduledKey> keys) {
  std::string error;
  RunOutputs outputs(options);
  if (!outputs.open(error)) return report_failure(error);
  EngineDriver driver(driver_settings(options, std::move(keys)));
  driver.engine().set_trace(outputs.trace());
  while (driver.run_to_next_tick()) {
  }
  if (!outputs.finish(driver.engine(), driver.session(), error)) return report_failure(error);
  return driver.exit_status();
}

}  // namespace ml
