// The Windows host: Win32 windows as the outputs of the window loop and the
// screensaver loop, which run the engine driver; this side only shows
// pictures, hands on keys and says when to wake.
#include "win32/win_host.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "keyboard/pc_keyboard.hpp"
#include "win32/any_key.hpp"
#include "win32/foreground.hpp"
#include "present/scaling_choice.hpp"
#include "run/engine_driver.hpp"
#include "loop/saver_loop.hpp"
#include "win32/win_views.hpp"
#include "win32/win_keys.hpp"
#include "loop/window_loop.hpp"

namespace ml {

namespace {

constexpr int kMotionSlackPx = 4;             // pointer motion that does not end a screensaver
constexpr int64_t kPreviewCheckNs = 250'000'000;  // how often a preview looks for its window

// The program's window: whole multiples in a window, the fill that suits
// the monitor in full screen (Alt+Enter, on the monitor it is on).
class WinWindowView final : public WinViews, public WindowView {
 public:
  explicit WinWindowView(ScalingChoice scaling) : scaling_(scaling) {}

  bool open(int scale, bool fullscreen, std::string& error) {
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT decor{0, 0, 0, 0};
    ::AdjustWindowRectEx(&decor, kStyle, FALSE, 0);
    const int decor_w = decor.right - decor.left, decor_h = decor.bottom - decor.top;
    const int n = scale > 0 ? scale
                            : initial_window_scale(work.right - work.left - decor_w,
                                                   work.bottom - work.top - decor_h);
    RECT r{0, 0, Frame::kWidth * n, Frame::kHeight * n};
    ::AdjustWindowRectEx(&r, kStyle, FALSE, 0);
    const LONG w = r.right - r.left, h = r.bottom - r.top;
    const LONG x = work.left + std::max(LONG{0}, (work.right - work.left - w) / 2);
    const LONG y = work.top + std::max(LONG{0}, (work.bottom - work.top - h) / 2);
    if (!open_view(0, kStyle, RECT{x, y, x + w, y + h}, error)) return false;
    if (fullscreen) toggle_fullscreen();
    ::ShowWindow(first().hwnd, SW_SHOW);
    ::SetForegroundWindow(first().hwnd);
    return true;
  }

  void present(const Frame& frame) override { present_frame(frame); }
  void set_title(const std::string& title) override {
    ::SetWindowTextA(first().hwnd, title.c_str());
  }
  int refresh_hz() const override { return display_refresh_hz(); }
  void take_events(int64_t wait_ns, WindowLoop& loop) override {
    loop_ = &loop;
    wait_and_dispatch(wait_ns);
    loop_ = nullptr;
  }

  void toggle_fullscreen() override {
    const HWND hwnd = first().hwnd;
    if (!fullscreen_) {
      windowed_style_ = ::GetWindowLongPtrA(hwnd, GWL_STYLE);
      ::GetWindowRect(hwnd, &windowed_rect_);
      MONITORINFO mi{};
      mi.cbSize = sizeof mi;
      ::GetMonitorInfoA(::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &mi);
      const RECT& m = mi.rcMonitor;
      ::SetWindowLongPtrA(hwnd, GWL_STYLE, (windowed_style_ & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
      ::SetWindowPos(hwnd, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top,
                     SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    } else {
      const RECT& r = windowed_rect_;
      ::SetWindowLongPtrA(hwnd, GWL_STYLE, windowed_style_);
      ::SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_FRAMECHANGED | SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    fullscreen_ = !fullscreen_;
    first().painter.forget();
  }

  // Ctrl+F10: the other fill, for the rest of the run; the one shown now.
  Scaling switch_scaling() override {
    RECT rc{};
    ::GetClientRect(first().hwnd, &rc);
    scaling_.switch_over(rc.right, rc.bottom);
    first().painter.forget();
    return scaling_.for_output(rc.right, rc.bottom);
  }

 private:
  static constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;

  Scaling scaling_for(const View&, int w, int h) const override {
    return scaling_.for_output(w, h);
  }

  LRESULT handle(View& view, UINT msg, WPARAM wp, LPARAM lp) override {
    switch (msg) {
      case WM_CLOSE:
        if (loop_) loop_->close();
        return 0;
      case WM_SIZE:
        if (loop_) loop_->redraw();
        break;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        if (msg == WM_SYSKEYDOWN && wp == VK_F4) break;  // Alt+F4 closes
        if (loop_)
          if (const uint16_t usage = hid_usage_of(wp, lp))
            loop_->key_down(usage, layout_char_of(wp), current_mods(), (lp >> 30) & 1);
        return 0;
      case WM_KEYUP:
      case WM_SYSKEYUP:
        // Print Screen reaches a window only as it comes up.
        if (wp == VK_SNAPSHOT && loop_)
          loop_->key_down(hid_usage_of(wp, lp), 0, current_mods(), false);
        return 0;
      case WM_CHAR:
        if (loop_) loop_->text(pc_text_char(static_cast<char32_t>(wp)));
        return 0;
      case WM_SYSCHAR: return 0;  // no menu, no beep
      default: break;
    }
    return WinViews::handle(view, msg, wp, lp);
  }

  WindowLoop* loop_ = nullptr;
  ScalingChoice scaling_;
  bool fullscreen_ = false;
  LONG_PTR windowed_style_ = 0;
  RECT windowed_rect_{};
};

// The screensaver: full screen on every monitor until a key, a click or the
// pointer moving, or in the settings dialog's preview until it goes.
class WinSaverView final : public WinViews, public SaverView {
 public:
  ~WinSaverView() override {
    if (cursor_hidden_) ::ShowCursor(TRUE);
  }

  bool open_screens(std::string& error) {
    std::vector<RECT> monitors;
    ::EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR, HDC, LPRECT r, LPARAM p) -> BOOL {
          reinterpret_cast<std::vector<RECT>*>(p)->push_back(*r);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&monitors));
    if (monitors.empty())
      monitors.push_back(
          RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)});
    for (const RECT& r : monitors) {
      View* view = open_view(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WS_POPUP, r, error);
      if (!view) return false;
      ::ShowWindow(view->hwnd, SW_SHOW);
    }
    take_keyboard(first().hwnd);
    key_watch_ = std::make_unique<AnyKeyWatch>(ended_);
    ::ShowCursor(FALSE);
    cursor_hidden_ = true;
    ::GetCursorPos(&pointer_start_);
    return true;
  }

  // The preview window itself is painted, not a child window of ours in it:
  // under Wine, painting a window whose parent belongs to another process
  // never returns, while painting that process's window works there as on
  // Windows.
  void open_preview(HWND preview) {
    add_foreign_view(preview);
    preview_ = preview;
  }

  Events wait_until(int64_t until_ns) override {
    const int64_t now = monotonic_ns();
    int64_t wait = until_ns == EngineDriver::kNever ? kPreviewCheckNs : until_ns - now;
    if (preview_) wait = std::min(wait, kPreviewCheckNs);
    wait_and_dispatch(wait);
    if (preview_ && !::IsWindow(preview_)) ended_ = true;
    return {.end = ended_, .redraw = false};
  }
  void present(const Frame& frame) override {
    if (!ended_) present_frame(frame);
  }
  int refresh_hz() const override { return display_refresh_hz(); }

 private:
  LRESULT handle(View& view, UINT msg, WPARAM wp, LPARAM lp) override {
    switch (msg) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_CLOSE:
        ended_ = true;
        return 0;
      case WM_MOUSEMOVE: {
        POINT p;
        ::GetCursorPos(&p);
        if (std::abs(p.x - pointer_start_.x) > kMotionSlackPx ||
            std::abs(p.y - pointer_start_.y) > kMotionSlackPx)
          ended_ = true;
        return 0;
      }
      case WM_SETCURSOR: ::SetCursor(nullptr); return TRUE;
      case WM_SYSCOMMAND:
        // A screensaver running is not to start another.
        if ((wp & 0xFFF0) == SC_SCREENSAVE) return 0;
        break;
      default: break;
    }
    return WinViews::handle(view, msg, wp, lp);
  }

  HWND preview_ = nullptr;
  std::unique_ptr<AnyKeyWatch> key_watch_;  // full screen only: a preview ends with its window
  POINT pointer_start_{};
  bool cursor_hidden_ = false;
  bool ended_ = false;
};

}  // namespace

int run_win32_window(const WindowSettings& settings, std::vector<ScheduledKey> keys) {
  std::optional<WinWindowView> output;
  return run_window(settings, std::move(keys),
                    [&](const WindowSettings& s, std::string& error) -> WindowView* {
                      output.emplace(ScalingChoice(s.scaling));
                      if (!output->open(s.scale, s.fullscreen, error)) return nullptr;
                      return &*output;
                    });
}

int run_win32_saver(const RunSettings& run, RunFiles* files) {
  return run_saver(run, files, [](std::string& error) -> std::unique_ptr<SaverView> {
    auto output = std::make_unique<WinSaverView>();
    if (!output->open_screens(error)) return nullptr;
    return output;
  });
}

int run_win32_preview(const RunSettings& run, HWND preview) {
  return run_saver(run, nullptr, [&](std::string&) -> std::unique_ptr<SaverView> {
    auto output = std::make_unique<WinSaverView>();
    output->open_preview(preview);
    return output;
  });
}

}  // namespace ml
