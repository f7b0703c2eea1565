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
#include "run/scripted_run.hpp"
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
  WindowLoop(const Options& options, ScriptedRun& run, SdlDisplay& display,
             WindowRecording& recording)
      : options_(options),
        run_(run),
        engine_(run.engine()),
        display_(display),
        recording_(recording),
        schedule_(options.fps, monotonic_ns()),
        refresh_ns_(refresh_period_ns(display.refresh_hz())) {}

  // Returns the exit status.
  int run() {
    run_.deliver_first_keys();
    while (!ended_) {
      wait_for_events();
      if (ended_) break;
      const int64_t now = monotonic_ns();
      advance(now);
      if (ended_) break;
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
    return exit_status_;
  }

 private:
  // What the engine last asked for.
  enum class Step : uint8_t { Run, Tick, Read, Wait };

  // Runs the engine for as long as it can go on now, within half a refresh,
  // so the picture still comes when ticks are many or slow.
  void advance(int64_t now) {
    if (paused_) return;
    const int64_t budget_end = now + refresh_ns_ / 2;
    for (;;) {
      switch (step_) {
        case Step::Tick:
          if (run_.tick_limit_reached()) {
            ended_ = true;
            return;
          }
          if (!schedule_.take(now)) return;
          run_.deliver_due_keys();
          break;
        case Step::Read:
          // A read takes real keys; the script's next keys come at once,
          // as in a headless run; without them the window waits.
          if (engine_.keys().empty() && !run_.deliver_next_group()) return;
          schedule_.restart(now);
          break;
        case Step::Wait:
          if (now < wait_end_ns_) return;
          schedule_.restart(now);
          break;
        case Step::Run: break;
      }
      const EngineResult r = engine_.run();
      dirty_ = true;
      switch (r.event) {
        case EngineEvent::TickDue: step_ = Step::Tick; break;
        case EngineEvent::NeedKey: step_ = Step::Read; break;
        case EngineEvent::Wait:
          step_ = Step::Wait;
          wait_end_ns_ = now + int64_t{r.wait_ms} * 1'000'000;
          break;
        case EngineEvent::Exit:
          ended_ = true;
          exit_status_ = r.exit_status;
          return;
      }
      now = monotonic_ns();
      if (now >= budget_end) return;
    }
  }

  // When the loop must next act without an event to wake it.
  int64_t next_wake(int64_t now) const {
    int64_t wake = now + kIdleWakeNs;
    if (dirty_) wake = std::min(wake, next_present_ns(last_present_ns_, refresh_ns_));
    if (engine_.gfx().screen().mode == VideoMode::Text)
      wake = std::min(wake, next_blink_change_ns(now));
    if (message_until_ns_) wake = std::min(wake, message_until_ns_);
    wake = std::min(wake, recording_.next_sample_ns());
    if (paused_) return wake;
    switch (step_) {
      case Step::Run: return now;
      case Step::Tick:
        return run_.tick_limit_reached() ? now : std::min(wake, schedule_.next_take_ns());
      case Step::Read: return engine_.keys().empty() && run_.script_used_up() ? wake : now;
      case Step::Wait: return std::min(wake, wait_end_ns_);
    }
    return wake;
  }

  // Sleeps until the next thing to do or the next event, then takes every
  // event waiting.
  void wait_for_events() {
    const int64_t now = monotonic_ns();
    const int64_t wait_ns = next_wake(now) - now;
    SDL_Event event;
    for (bool have = wait_sdl_event(event, wait_ns); have; have = SDL_PollEvent(&event) == 1)
      handle(event);
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: ended_ = true; break;
      case SDL_WINDOWEVENT:  // resized, exposed, restored ...
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        display_.forget();
        dirty_ = true;
        break;
      case SDL_KEYDOWN: key_down(e.key); break;
      case SDL_TEXTINPUT:
        if (text_allowed_)
          for (const PcKeystroke& stroke : text_keystrokes(e.text.text)) run_.type(stroke);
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
    run_.type(down.stroke);
  }

  void host(HostAction action) {
    switch (action) {
      case HostAction::None: break;
      case HostAction::ToggleFullscreen:
        display_.toggle_fullscreen();
        dirty_ = true;
        break;
      case HostAction::TogglePause:
        paused_ = !paused_;
        if (!paused_) schedule_.restart(monotonic_ns());
        update_title();
        break;
      case HostAction::Screenshot: screenshot(); break;
      case HostAction::Slower:
      case HostAction::Faster: {
        const double rate = action == HostAction::Slower ? slower_rate(schedule_.rate_hz())
                                                         : faster_rate(schedule_.rate_hz());
        schedule_.set_rate(rate, monotonic_ns());
        message_until_ns_ = monotonic_ns() + kMessageNs;
        update_title();
        break;
      }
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
    if (paused_) title += " - paused";
    if (message_until_ns_) title += " - " + describe_rate(schedule_.rate_hz());
    display_.set_title(title);
  }

  void present_if_due(int64_t now) {
    const bool blink = blink_visible(now);
    if (engine_.gfx().screen().mode == VideoMode::Text && blink != shown_blink_) dirty_ = true;
    if (!dirty_ || now < next_present_ns(last_present_ns_, refresh_ns_)) return;
    // The samples up to now show the picture about to be replaced.
    if (presented_) recording_.showing(frame_, now);
    compose_frame(engine_.gfx().screen(), blink, frame_);
    display_.present(frame_);
    last_present_ns_ = monotonic_ns();
    presented_ = true;
    shown_blink_ = blink;
    dirty_ = false;
  }

  const Options& options_;
  ScriptedRun& run_;
  Engine& engine_;
  SdlDisplay& display_;
  WindowRecording& recording_;
  TickSchedule schedule_;
  int64_t refresh_ns_;
  Step step_ = Step::Run;
  int64_t wait_end_ns_ = 0;
  int64_t last_present_ns_ = 0;
  int64_t message_until_ns_ = 0;
  bool dirty_ = true;
  bool presented_ = false;  // frame_ is on the screen
  bool shown_blink_ = true;
  bool paused_ = false;
  bool text_allowed_ = true;
  bool ended_ = false;
  int exit_status_ = 0;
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
  ScriptedRun run(options, std::move(keys));
  // A real keyboard, and so a PC's buffer: 15 keystrokes wait at most.
  if (!run.open(error, kPcKeyBufferKeys)) return report_failure(error);
  // The recording's file is made once there is a window to record.
  if (!options.record_path.empty() && !check_writable(options.record_path, error))
    return report_failure(error);

  SdlDisplay display;
  if (!display.open(kTitle, {options.window_scale, options.fullscreen}, error))
    return no_display();
  WindowRecording recording(record_settings(options), options.record_format,
                            options.recordings_dir);
  if (!options.record_path.empty() && !recording.start(options.record_path, error))
    return report_failure(error);
  const int status = std::make_unique<WindowLoop>(options, run, display, recording)->run();
  if (!run.finish(error)) return report_failure(error);
  // Like a headless run, one whose recording failed does not end well.
  if (status == 0 && recording.command_line_failed()) return 1;
  return status;
}

}  // namespace ml
