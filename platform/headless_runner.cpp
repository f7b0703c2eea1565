#include "platform/headless_runner.hpp"

#include <ctime>

#include "platform/host_run.hpp"
#include "shell/engine.hpp"

namespace ml {

int drive_headless(Engine& engine, KeyFeeder& feeder, std::optional<uint32_t> tick_limit) {
  feeder.deliver_due(0, engine.keys());
  for (;;) {
    const EngineResult r = engine.run();
    switch (r.event) {
      case EngineEvent::TickDue:
        if (tick_limit && engine.ticks() == *tick_limit) return 0;
        feeder.deliver_due(engine.ticks() + 1, engine.keys());
        break;
      case EngineEvent::NeedKey:
        // The next group arrives at once, without a tick passing.
        if (!feeder.deliver_next_group(engine.keys())) return 0;
        break;
      case EngineEvent::Wait:
        break;  // waits take no time here
      case EngineEvent::Exit:
        return r.exit_status;
    }
  }
}

uint16_t clock_seed() { return static_cast<uint16_t>(std::time(nullptr) & 0xFFFF); }

int run_headless(const Options& options, std::vector<ScheduledKey> keys) {
  std::string error;
  ScriptedRun run(options, std::move(keys));
  if (!run.open(error)) return report_failure(error);
  drive_headless(run.engine(), run.feeder(), options.ticks);
  if (!run.finish(error)) return report_failure(error);
  return 0;
}

}  // namespace ml
