// The desktop window: an SDL window that shows the window loop's pictures
// and hands it the window's events, on the monotonic clock.
#include <SDL.h>

#include <algorithm>
#include <optional>

#include "keyboard/pc_keyboard.hpp"
#include "run/pacing.hpp"
#include "window/desktop_window.hpp"
#include "window/input.hpp"
#include "window/pointer_hider.hpp"
#include "window/window.hpp"
#include "loop/window_run.hpp"

namespace ml {

namespace {

// Stands between the window loop and the SDL window: pictures and titles go out through it, and
// take_events() turns SDL's events into calls on the loop. It only refers to the SdlWindow, which
// must outlive it.
class SdlWindowView final : public WindowView {
 public:
  explicit SdlWindowView(SdlWindow& display) : display_(display), pointer_(monotonic_ns()) {}

  void present(const Frame& frame) override { display_.present(frame); }
  void toggle_fullscreen() override {
    display_.toggle_fullscreen();
    // The still time starts again, so the pointer does not vanish at the moment full screen
    // begins.
    pointer_.moved(monotonic_ns());
  }
  Scaling switch_scaling() override { return display_.switch_scaling(); }
  void set_title(const std::string& title) override { display_.set_title(title); }
  int refresh_hz() const override { return display_.refresh_hz(); }

  void take_events(int64_t wait_ns, WindowLoop& loop) override {
    const int64_t now = monotonic_ns();
    const int64_t hide_ns = pointer_.next_change_ns(display_.fullscreen(), now);
    // In full screen with the pointer still for 1.5 s, the wait is cut to the 0.5 s left before it
    // hides. A moment already past gives 0.
    wait_ns = std::min(wait_ns, std::max<int64_t>(0, hide_ns - now));
    SDL_Event event;
    // Only the first event is waited for; the rest of the queue is then drained without waiting.
    for (bool have = wait_sdl_event(event, wait_ns); have; have = SDL_PollEvent(&event) == 1)
      handle(event, loop);
    // The clock is read again, since the wait took time and an event may have moved the pointer.
    show_pointer(!pointer_.hidden(display_.fullscreen(), monotonic_ns()));
  }

 private:
  void handle(const SDL_Event& e, WindowLoop& loop) {
    switch (e.type) {
      case SDL_QUIT: loop.close(); break;
      case SDL_WINDOWEVENT:  // resized, exposed, restored ...
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // Both calls are needed: one drops the memory of what is on the window, the other asks the
        // loop for a picture.
        display_.forget();
        loop.redraw();
        break;
      case SDL_KEYDOWN:
        // SDL's scancodes follow the USB keyboard usage numbers, so they pass without a table.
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

// The order of these locals matters: they are destroyed in reverse, so the view goes before the
// window it refers to, and the window before the video.
int run_desktop_window(const WindowSettings& settings, std::vector<ScheduledKey> keys) {
  SdlVideo video;
  SdlWindow display;
  std::optional<SdlWindowView> output;
  return run_window(settings, std::move(keys),
                    [&](const WindowSettings& s, std::string& error) -> WindowView* {
                      if (!video.start(error) ||
                          !open_desktop_window(display, video, WindowLoop::kTitle,
                                               {s.scale, s.fullscreen}, error))
                        return nullptr;
                      display.set_scaling(ScalingChoice(s.scaling));
                      return &output.emplace(display);
                    });
}

}  // namespace ml
