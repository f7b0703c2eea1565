// The desktop window: an SDL window that shows the window loop's pictures
// and hands it the window's events, on the monotonic clock.
#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>

#include "capture/output_file.hpp"
#include "keyboard/pc_keyboard.hpp"
#include "outputs/run_outputs.hpp"
#include "present/pacing.hpp"
#include "run/engine_driver.hpp"
#include "window/display.hpp"
#include "window/input.hpp"
#include "window/pointer_hider.hpp"
#include "window/recording.hpp"
#include "window/window.hpp"
#include "window/window_loop.hpp"

namespace ml {

namespace {

// SDL turns SIGINT and SIGTERM into a quit request; SIGHUP, which a window
// started from a terminal gets when the terminal closes, becomes SIGTERM.
void end_on_hangup_as_on_terminate() {
  std::signal(SIGHUP, [](int) { std::raise(SIGTERM); });
}

class SdlWindowOutput final : public WindowOutput {
 public:
  explicit SdlWindowOutput(SdlWindow& display) : display_(display), pointer_(monotonic_ns()) {}

  void present(const Frame& frame) override { display_.present(frame); }
  void toggle_fullscreen() override {
    display_.toggle_fullscreen();
    pointer_.moved(monotonic_ns());
  }
  Scaling switch_scaling() override { return display_.switch_scaling(); }
  void set_title(const std::string& title) override { display_.set_title(title); }
  int refresh_hz() const override { return display_.refresh_hz(); }

  void take_events(int64_t wait_ns, WindowLoop& loop) override {
    const int64_t now = monotonic_ns();
    const int64_t hide_ns = pointer_.next_change_ns(display_.fullscreen(), now);
    wait_ns = std::min(wait_ns, std::max<int64_t>(0, hide_ns - now));
    SDL_Event event;
    for (bool have = wait_sdl_event(event, wait_ns); have; have = SDL_PollEvent(&event) == 1)
      handle(event, loop);
    show_pointer(!pointer_.hidden(display_.fullscreen(), monotonic_ns()));
  }

 private:
  void handle(const SDL_Event& e, WindowLoop& loop) {
    switch (e.type) {
      case SDL_QUIT: loop.close(); break;
      case SDL_WINDOWEVENT:  // resized, exposed, restored ...
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        display_.forget();
        loop.redraw();
        break;
      case SDL_KEYDOWN:
        loop.key_down(static_cast<uint16_t>(e.key.keysym.scancode), layout_char(e.key.keysym.sym),
                      pc_mods(e.key.keysym.mod), e.key.repeat != 0);
        break;
      case SDL_TEXTINPUT:
        for (const PcKeystroke& stroke : text_keystrokes(e.text.text)) loop.text(stroke);
        break;
      case SDL_MOUSEMOTION: pointer_.moved(monotonic_ns()); break;
      default: break;
    }
  }

  void show_pointer(bool shown) {
    if (shown == pointer_shown_) return;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    pointer_shown_ = shown;
  }

  SdlWindow& display_;
  PointerHider pointer_;
  bool pointer_shown_ = true;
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
  SdlVideo video;
  if (!video.start(error)) return no_display();
  // A closed terminal ends the window as SIGTERM does, the session saved.
  end_on_hangup_as_on_terminate();
  RunOutputs outputs(options);
  if (!outputs.open(error)) return report_failure(error);
  // The recording's file is made once there is a window to record.
  if (!options.record_path.empty() && !check_writable(options.record_path, error))
    return report_failure(error);

  SdlWindow display;
  if (!open_desktop_window(display, video, WindowLoop::kTitle,
                           {options.window_scale, options.fullscreen}, error))
    return no_display();
  display.set_scaling(ScalingChoice(options.scaling));
  WindowRecording recording(record_settings(options), options.record_format,
                            options.recordings_dir);
  if (!options.record_path.empty() && !recording.start(options.record_path, error))
    return report_failure(error);
  // A real keyboard, and so a PC's buffer: 15 keystrokes wait at most.
  EngineDriver driver(driver_settings(options, std::move(keys), kPcKeyBufferKeys));
  driver.engine().set_trace(outputs.trace());
  SdlWindowOutput output(display);
  std::make_unique<WindowLoop>(driver, output, recording, options.shots_dir)->run();
  if (!outputs.finish(driver.engine(), driver.session(), error)) return report_failure(error);
  // Like a headless run, one whose recording failed does not end well.
  const int status = driver.exit_status();
  if (status == 0 && recording.command_line_failed()) return 1;
  return status;
}

}  // namespace ml
