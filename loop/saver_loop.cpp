#include "loop/saver_loop.hpp"

#include <algorithm>
#include <memory>

#include "present/present_schedule.hpp"

namespace ml {

namespace {

class SaverLoop {
 public:
  SaverLoop(EngineDriver& driver, SaverView& output)
      : driver_(driver), output_(output), presents_(output.refresh_hz()) {}

  void run() {
    for (;;) {
      const int64_t now = driver_.now_ns();
      driver_.advance(now + presents_.step_budget_ns());
      // The title screen that the first Enter closes is never shown.
      if (driver_.take_changed() && driver_.engine().screen_shown() == EngineScreen::Pattern)
        presents_.mark_changed();
      if (driver_.over()) break;
      if (presents_.due(now)) present();
      const int64_t wake = std::min(driver_.next_step_ns(), presents_.next_due_ns());
      const SaverView::Events events = output_.wait_until(wake);
      if (events.end) break;
      if (events.redraw) presents_.mark_changed();
    }
    driver_.stop();
    // The last picture stays in a window that is not ours.
    if (presents_.changed()) present();
  }

 private:
  void present() {
    compose_frame(driver_.engine().gfx().screen(), true, frame_);
    output_.present(frame_);
    presents_.presented(driver_.now_ns());
  }

  EngineDriver& driver_;
  SaverView& output_;
  PresentSchedule presents_;
  Frame frame_{};
};

constexpr uint8_t kEnter = 13;

class SaverHost final : public RunHost {
 public:
  explicit SaverHost(const SaverOpener& open) : open_(open) {}

  bool open(std::string& error) override {
    output_ = open_(error);
    return output_ != nullptr;
  }

  bool show(EngineDriver& driver) override {
    run_saver_loop(driver, *output_);
    output_.reset();
    return true;
  }

 private:
  const SaverOpener& open_;
  std::unique_ptr<SaverView> output_;
};

}  // namespace

int run_saver(const RunSettings& run, RunFiles* files, const SaverOpener& open) {
  SaverHost host(open);
  // Enter before the first tick closes the title screen at once, so the
  // run is in auto design mode before anything is shown.
  return run_host(driver_settings(run, {ScheduledKey{0, kEnter}}), files, host);
}

void run_saver_loop(EngineDriver& driver, SaverView& output) {
  std::make_unique<SaverLoop>(driver, output)->run();
}

}  // namespace ml
