// The desktop window: drives the engine at a steady tick rate, shows its
// screen once per display refresh, feeds it real keys as a PC keyboard
// would, and keeps a few keys of its own (fullscreen, pause, pictures,
// recording, speed).
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

#include "gfx/frame.hpp"
#include "keyboard/host_keys.hpp"
#include "outputs/run_outputs.hpp"
#include "present/present_schedule.hpp"
#include "run/engine_driver.hpp"
#include "capture/shot_names.hpp"
#include "capture/output_file.hpp"
#include "present/pacing.hpp"
#include "keyboard/pc_keyboard.hpp"
#include "window/display.hpp"
#include "capture/screenshot.hpp"
#include "window/input.hpp"
#include "window/window.hpp"
#include "window/recording.hpp"

namespace ml {

namespace {

constexpr const char* kTitle = "moirelight";
constexpr int64_t kMessageNs = 2'000'000'000;  // a rate shown in the title
constexpr int64_t kIdleWakeNs = 1'000'000'000;

class WindowLoop {
 public:
  WindowLoop(const Options& options, EngineDriver& driver, SdlDisplay& display,
             WindowRecording& recording)
      : options_(options),
        driver_(driver),
        engine_(driver.engine()),
        display_(display),
        recording_(recording),
        presents_(display.refresh_hz()) {
    presents_.mark_changed();
  }

  void run() {
    while (!driver_.over()) {
      wait_for_events();
      if (driver_.over()) break;
      const int64_t now = monotonic_ns();
      driver_.advance(now + presents_.step_budget_ns());
      if (driver_.take_changed()) presents_.mark_changed();
      if (driver_.over()) break;
      if (message_until_ns_ && now >= message_until_ns_) {
        message_until_ns_ = 0;
        update_title();
      }
      present_if_due(now);
      if (presented_) recording_.showing(frame_, monotonic_ns());
    }
    // However the run ends, the recording is finished up to now.
    if (presented_) recording_.showing(frame_, monotonic_ns());
    recording_.stop();
  }

 private:
  // When the loop must next act without an event to wake it.
  int64_t next_wake(int64_t now) const {
    int64_t wake = std::min(now + kIdleWakeNs, driver_.next_step_ns());
    wake = std::min(wake, presents_.next_due_ns());
    if (engine_.gfx().screen().mode == VideoMode::Text)
      wake = std::min(wake, next_blink_change_ns(now));
    if (message_until_ns_) wake = std::min(wake, message_until_ns_);
    return std::min(wake, recording_.next_sample_ns());
  }

  // Sleeps until the next thing to do or the next event, then takes every
  // event waiting.
  void wait_for_events() {
    const int64_t now = monotonic_ns();
    const int64_t wait_ns = std::max<int64_t>(0, next_wake(now) - now);
    SDL_Event event;
    for (bool have = wait_sdl_event(event, wait_ns); have; have = SDL_PollEvent(&event) == 1)
      handle(event);
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: driver_.stop(); break;
      case SDL_WINDOWEVENT:  // resized, exposed, restored ...
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        display_.forget();
        presents_.mark_changed();
        break;
      case SDL_KEYDOWN: key_down(e.key); break;
      case SDL_TEXTINPUT:
        if (text_allowed_)
          for (const PcKeystroke& stroke : text_keystrokes(e.text.text)) driver_.type(stroke);
        break;
      default: break;
    }
  }

  void key_down(const SDL_KeyboardEvent& k) {
    const auto usage = static_cast<uint16_t>(k.keysym.scancode);
    const uint8_t mods = pc_mods(k.keysym.mod);
    const HostAction action = host_action(usage, mods);
    if (action != HostAction::None) {
      text_allowed_ = false;
      if (!k.repeat) host(action);
      return;
    }
    const PcKeyDown down = pc_key_down(usage, layout_char(k.keysym.sym), mods);
    text_allowed_ = down.text_follows;
    driver_.type(down.stroke);
  }

  void host(HostAction action) {
    switch (action) {
      case HostAction::None: break;
      case HostAction::ToggleFullscreen:
        display_.toggle_fullscreen();
        presents_.mark_changed();
        break;
      case HostAction::TogglePause:
        driver_.toggle_pause();
        update_title();
        break;
      case HostAction::Screenshot: screenshot(); break;
      case HostAction::Slower:
      case HostAction::Faster:
        driver_.change_rate(action == HostAction::Faster);
        message_until_ns_ = monotonic_ns() + kMessageNs;
        update_title();
        break;
      case HostAction::ToggleRecording: recording_.toggle(std::time(nullptr)); break;
    }
  }

  void screenshot() {
    const std::string path = next_shot_path(options_.shots_dir, std::time(nullptr));
    std::string error;
    if (save_screenshot(engine_.gfx().screen(), path, error)) {
      std::fprintf(stderr, "moirelight: screenshot written to %s\n", path.c_str());
    } else {
      std::fprintf(stderr, "moirelight: %s\n", error.c_str());
    }
  }

  void update_title() {
    std::string title = kTitle;
    if (driver_.paused()) title += " - paused";
    if (message_until_ns_) title += " - " + describe_rate(driver_.rate_hz());
    display_.set_title(title);
  }

  void present_if_due(int64_t now) {
    const bool blink = blink_visible(now);
    if (engine_.gfx().screen().mode == VideoMode::Text && blink != shown_blink_)
      presents_.mark_changed();
    if (!presents_.due(now)) return;
    // The samples up to now show the picture about to be replaced.
    if (presented_) recording_.showing(frame_, now);
    compose_frame(engine_.gfx().screen(), blink, frame_);
    display_.present(frame_);
    presents_.presented(monotonic_ns());
    presented_ = true;
    shown_blink_ = blink;
  }

  const Options& options_;
  EngineDriver& driver_;
  const Engine& engine_;
  SdlDisplay& display_;
  WindowRecording& recording_;
  PresentSchedule presents_;
  int64_t message_until_ns_ = 0;
  bool presented_ = false;  // frame_ is on the screen
  bool shown_blink_ = true;
  bool text_allowed_ = true;
  Frame frame_{};
};

}  // namespace

int run_window(const Options& options, std::vector<ScheduledKey> keys) {
  std::string error;
  const auto no_display = [&] {
    std::fprintf(stderr, "moirelight: no display (%s); --headless runs without one\n",
                 error.c_str());
    return 1;
  };
  // SDL's video first: SDL makes SIGINT and SIGTERM a quit request only
  // where no handler is set yet, and opening the outputs below sets one
  // that would end the run at once instead of cleanly.
  if (!start_sdl_video(error)) return no_display();
  RunOutputs outputs(options);
  if (!outputs.open(error)) return report_failure(error);
  // The recording's file is made once there is a window to record.
  if (!options.record_path.empty() && !check_writable(options.record_path, error))
    return report_failure(error);

  SdlDisplay display;
  if (!display.open(kTitle, {options.window_scale, options.fullscreen}, error))
    return no_display();
  WindowRecording recording(record_settings(options), options.record_format,
                            options.shots_dir);
  if (!options.record_path.empty() && !recording.start(options.record_path, error))
    return report_failure(error);
  // A real keyboard, and so a PC's buffer: 15 keystrokes wait at most.
  EngineDriver driver(driver_settings(options, std::move(keys), kPcKeyBufferKeys));
  driver.engine().set_trace(outputs.trace());
  std::make_unique<WindowLoop>(options, driver, display, recording)->run();
  if (!outputs.finish(driver.engine(), driver.session(), error)) return report_failure(error);
  // Like a headless run, one whose recording failed does not end well.
  const int status = driver.exit_status();
  if (status == 0 && recording.command_line_failed()) return 1;
  return status;
}

}  // namespace ml
