#include "saver/loop.hpp"

#include <algorithm>
#include <memory>

#include "present/pacing.hpp"

namespace ml {

namespace {

class SaverLoop {
 public:
  SaverLoop(ScriptedRun& run, double fps, SaverOutput& output)
      : run_(run),
        output_(output),
        schedule_(fps, monotonic_ns()),
        refresh_ns_(refresh_period_ns(output.refresh_hz())) {}

  int run() {
    run_.deliver_first_keys();
    for (;;) {
      const int64_t now = monotonic_ns();
      advance(now);
      if (ended_) break;
      present_if_due(now);
      const SaverOutput::Events events = output_.wait_until(next_wake());
      if (events.end) break;
      if (events.redraw) dirty_ = true;
    }
    if (dirty_) present();  // the last picture stays in a window that is not ours
    return exit_status_;
  }

 private:
  // Runs every tick that is due, within half a refresh, so the picture
  // still comes when ticks are many or slow.
  void advance(int64_t now) {
    const int64_t budget_end = now + refresh_ns_ / 2;
    for (;;) {
      if (tick_due_) {
        if (run_.tick_limit_reached()) {
          ended_ = true;
          return;
        }
        if (!schedule_.take(now)) return;
        run_.deliver_due_keys();
      }
      const EngineResult r = run_.engine().run();
      // The title screen that the first Enter closes is never shown.
      if (run_.engine().screen_shown() == EngineScreen::Pattern) dirty_ = true;
      // Auto design mode only ever stops for the next tick; anything else
      // is the end.
      if (r.event != EngineEvent::TickDue) {
        ended_ = true;
        exit_status_ = r.event == EngineEvent::Exit ? r.exit_status : 0;
        return;
      }
      tick_due_ = true;
      now = monotonic_ns();
      if (now >= budget_end) return;
    }
  }

  int64_t next_wake() const {
    int64_t wake = schedule_.next_take_ns();
    if (run_.tick_limit_reached()) wake = monotonic_ns();
    if (dirty_) wake = std::min(wake, next_present_ns(last_present_ns_, refresh_ns_));
    return wake;
  }

  void present_if_due(int64_t now) {
    if (dirty_ && now >= next_present_ns(last_present_ns_, refresh_ns_)) present();
  }

  void present() {
    compose_frame(run_.engine().gfx().screen(), true, frame_);
    output_.present(frame_);
    last_present_ns_ = monotonic_ns();
    dirty_ = false;
  }

  ScriptedRun& run_;
  SaverOutput& output_;
  TickSchedule schedule_;
  int64_t refresh_ns_;
  int64_t last_present_ns_ = 0;
  bool tick_due_ = false;
  bool dirty_ = false;
  bool ended_ = false;
  int exit_status_ = 0;
  Frame frame_{};
};

}  // namespace

int run_saver_loop(ScriptedRun& run, double fps, SaverOutput& output) {
  return std::make_unique<SaverLoop>(run, fps, output)->run();
}

}  // namespace ml
