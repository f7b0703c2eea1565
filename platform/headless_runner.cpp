#include "platform/headless_runner.hpp"

#include "platform/host_run.hpp"

namespace ml {

int run_headless(const Options& options, std::vector<ScheduledKey> keys) {
  std::string error;
  ScriptedRun run(options, std::move(keys));
  if (!run.open(error)) return report_failure(error);
  for (bool running = true; running;) {
    switch (run.engine().run().event) {
      case EngineEvent::TickDue:
        if (run.tick_limit_reached()) {
          running = false;
          break;
        }
        run.deliver_due_keys();
        break;
      case EngineEvent::NeedKey: running = run.deliver_next_group(); break;
      case EngineEvent::Wait: break;  // waits take no time here
      case EngineEvent::Exit: running = false; break;
    }
  }
  if (!run.finish(error)) return report_failure(error);
  return 0;
}

}  // namespace ml
