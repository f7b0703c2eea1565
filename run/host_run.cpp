/*
 * Takes a run through its file checks, the host's opening, its loop and the finishing of the
 * files, in that order.
 */
#include "run/host_run.hpp"

#include <cstdio>
#include <utility>

namespace ml {

int run_host(DriverSettings settings, RunFiles* files, RunHost& host) {
  std::string error;
  if (files && !files->open(error)) return report_failure(error);
  if (!host.open(error)) return report_failure(error);
  EngineDriver driver(std::move(settings));
  if (files) driver.engine().set_trace(files->trace());
  // Kept until the end, so the files are still finished after a failed recording.
  const bool host_wrote = host.show(driver);
  if (files && !files->finish(driver.engine(), driver.session(), error))
    return report_failure(error);
  // Like a failed file, a failed recording ends a clean run badly.
  const int status = driver.exit_status();
  // A nonzero program status stands.
  return status == 0 && !host_wrote ? 1 : status;
}

int report_failure(const std::string& message) {
  std::fprintf(stderr, "moirelight: %s\n", message.c_str());
  return 1;
}

}  // namespace ml
