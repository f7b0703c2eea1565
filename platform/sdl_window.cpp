/*
 * Refuses to open a window: prints a hint and returns 1.
 */
#include <cstdio>

#include "platform/window_host.hpp"

namespace ml {

int run_window(const Options&, std::vector<ScheduledKey>) {
  std::fprintf(stderr, "moirelight: no window in this build; use --headless\n");
  return 1;
}

}  // namespace ml
