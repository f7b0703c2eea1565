#include "win32/win_host.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "capture/screenshot.hpp"
#include "capture/shot_names.hpp"
#include "gfx/frame.hpp"
#include "keyboard/host_keys.hpp"
#include "keyboard/pc_keyboard.hpp"
#include "present/pacing.hpp"
#include "run/engine_driver.hpp"
#include "win32/dib_frame.hpp"
#include "win32/run_outputs.hpp"
#include "win32/win_keys.hpp"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace ml {

namespace {

constexpr const char* kClassName = "moirelight";
constexpr const char* kTitle = "moirelight";
constexpr int64_t kMessageNs = 2'000'000'000;  // a rate shown in the title
constexpr int64_t kIdleWakeNs = 250'000'000;   // also how often a preview looks for its parent
constexpr int kMotionSlackPx = 4;              // pointer motion that does not end a screensaver
constexpr uint8_t kEnter = 13;

enum class HostKind : uint8_t { Window, Saver, Preview };

// One window showing the frame.
struct View {
  HWND hwnd = nullptr;
  DibPainter painter;
  // The preview: someone else's window, painted whole each time (it paints
  // itself between presents) and smoothed down to its few pixels.
  bool foreign = false;
};

class WinHost {
 public:
  WinHost(HostKind kind, EngineDriver& driver, const Options* options)
      : kind_(kind), driver_(driver), options_(options) {}
  ~WinHost() {
    for (auto& v : views_)
      if (v->hwnd && !v->foreign) ::DestroyWindow(v->hwnd);
    if (timer_) ::CloseHandle(timer_);
  }
  WinHost(const WinHost&) = delete;
  WinHost& operator=(const WinHost&) = delete;

  bool open_window(int scale, bool fullscreen, std::string& error);
  bool open_saver_windows(std::string& error);
  void open_preview(HWND parent);

  // Returns the exit status.
  int run();

 private:
  static LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT handle(View& view, UINT msg, WPARAM wp, LPARAM lp);
  bool register_class(std::string& error);
  View* make_view(DWORD ex_style, DWORD style, const RECT& r, HWND parent, std::string& error);

  void key_down(WPARAM vk, LPARAM lp);
  void host(HostAction action);
  void toggle_fullscreen();
  void screenshot();
  void update_title();
  void end_by_input();

  Scaling scaling_for(const View& view, int w, int h) const;
  void present_if_due(int64_t now);
  void wait_for_events(int64_t now);

  HostKind kind_;
  EngineDriver& driver_;
  const Options* options_;  // the window's; null for a screensaver
  std::vector<std::unique_ptr<View>> views_;
  HWND preview_parent_ = nullptr;
  HANDLE timer_ = nullptr;
  int64_t refresh_ns_ = refresh_period_ns(60);
  int64_t last_present_ns_ = 0;
  int64_t message_until_ns_ = 0;
  std::string message_;
  bool dirty_ = true;
  bool shown_blink_ = true;
  bool text_allowed_ = true;
  bool ended_ = false;
  bool fullscreen_ = false;
  bool full_view_ = false;  // the view's current pixels: full screen or not
  LONG_PTR windowed_style_ = 0;
  RECT windowed_rect_{};
  POINT pointer_start_{};
  Frame frame_{};
};

bool WinHost::register_class(std::string& error) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  if (::GetClassInfoExA(::GetModuleHandleA(nullptr), kClassName, &wc)) return true;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = window_proc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  wc.hIcon = ::LoadIcon(::GetModuleHandleA(nullptr), MAKEINTRESOURCE(1));
  wc.lpszClassName = kClassName;
  if (!::RegisterClassExA(&wc)) {
    error = "cannot register the window class (error " + std::to_string(::GetLastError()) + ")";
    return false;
  }
  return true;
}

View* WinHost::make_view(DWORD ex_style, DWORD style, const RECT& r, HWND parent,
                         std::string& error) {
  if (!register_class(error)) return nullptr;
  auto view = std::make_unique<View>();
  View* raw = view.get();
  views_.push_back(std::move(view));
  raw->hwnd = ::CreateWindowExA(ex_style, kClassName, kTitle, style, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, parent, nullptr,
                                ::GetModuleHandleA(nullptr), this);
  if (!raw->hwnd) {
    error = "cannot open a window (error " + std::to_string(::GetLastError()) + ")";
    views_.pop_back();
    return nullptr;
  }
  ::SetWindowLongPtrA(raw->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(raw));
  return raw;
}

bool WinHost::open_window(int scale, bool fullscreen, std::string& error) {
  RECT work{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  RECT frame_only{0, 0, 0, 0};
  const DWORD style = WS_OVERLAPPEDWINDOW;
  ::AdjustWindowRectEx(&frame_only, style, FALSE, 0);
  const int decor_w = frame_only.right - frame_only.left;
  const int decor_h = frame_only.bottom - frame_only.top;
  const int n = scale > 0 ? scale
                          : initial_window_scale(work.right - work.left - decor_w,
                                                 work.bottom - work.top - decor_h);
  RECT r{0, 0, Frame::kWidth * n, Frame::kHeight * n};
  ::AdjustWindowRectEx(&r, style, FALSE, 0);
  const int w = r.right - r.left, h = r.bottom - r.top;
  const int x = work.left + std::max(LONG{0}, (work.right - work.left - w) / 2);
  const int y = work.top + std::max(LONG{0}, (work.bottom - work.top - h) / 2);
  View* view = make_view(0, style, RECT{x, y, x + w, y + h}, nullptr, error);
  if (!view) return false;
  if (fullscreen) toggle_fullscreen();
  ::ShowWindow(view->hwnd, SW_SHOW);
  ::SetForegroundWindow(view->hwnd);
  return true;
}

bool WinHost::open_saver_windows(std::string& error) {
  struct Monitors {
    std::vector<RECT> rects;
  } found;
  ::EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR, HDC, LPRECT r, LPARAM p) -> BOOL {
        reinterpret_cast<Monitors*>(p)->rects.push_back(*r);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  if (found.rects.empty())
    found.rects.push_back(RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN),
                               ::GetSystemMetrics(SM_CYSCREEN)});
  for (const RECT& r : found.rects) {
    View* view = make_view(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WS_POPUP, r, nullptr, error);
    if (!view) return false;
    ::ShowWindow(view->hwnd, SW_SHOW);
  }
  ::SetForegroundWindow(views_.front()->hwnd);
  ::ShowCursor(FALSE);
  ::GetCursorPos(&pointer_start_);
  return true;
}

// The preview window itself is painted, not a child window of ours in it:
// under Wine, painting a window whose parent belongs to another process
// never returns, while painting that other process's window works there as
// on Windows. The preview ends when the window goes.
void WinHost::open_preview(HWND parent) {
  auto view = std::make_unique<View>();
  view->hwnd = parent;
  view->foreign = true;
  views_.push_back(std::move(view));
  preview_parent_ = parent;
}

LRESULT CALLBACK WinHost::window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lp);
    ::SetPropA(hwnd, "moirelight.host", cs->lpCreateParams);
  }
  auto* host = static_cast<WinHost*>(::GetPropA(hwnd, "moirelight.host"));
  auto* view = reinterpret_cast<View*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (msg == WM_NCDESTROY) ::RemovePropA(hwnd, "moirelight.host");
  if (!host || !view) return ::DefWindowProcA(hwnd, msg, wp, lp);
  return host->handle(*view, msg, wp, lp);
}

LRESULT WinHost::handle(View& view, UINT msg, WPARAM wp, LPARAM lp) {
  const bool saver = kind_ == HostKind::Saver;
  switch (msg) {
    case WM_ERASEBKGND: return 1;  // painting covers everything
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = ::BeginPaint(view.hwnd, &ps);
      RECT rc;
      ::GetClientRect(view.hwnd, &rc);
      view.painter.paint_all(dc, frame_, rc.right, rc.bottom,
                             scaling_for(view, rc.right, rc.bottom));
      ::EndPaint(view.hwnd, &ps);
      return 0;
    }
    case WM_SIZE:
      view.painter.forget();
      dirty_ = true;
      return 0;
    case WM_CLOSE:
      ended_ = true;
      return 0;
    case WM_DESTROY:
      view.hwnd = nullptr;
      ended_ = true;
      return 0;
    case WM_SETCURSOR:
      if (saver) {
        ::SetCursor(nullptr);
        return TRUE;
      }
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (saver) {
        end_by_input();
        return 0;
      }
      if (kind_ == HostKind::Window) {
        if (msg == WM_SYSKEYDOWN && wp == VK_F4) break;  // Alt+F4 closes
        key_down(wp, lp);
        return 0;
      }
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // Print Screen reaches a window only as it comes up.
      if (kind_ == HostKind::Window && wp == VK_SNAPSHOT) host(HostAction::Screenshot);
      if (kind_ == HostKind::Window) return 0;
      break;
    case WM_CHAR:
      if (kind_ == HostKind::Window) {
        if (text_allowed_) driver_.type(pc_text_char(static_cast<char32_t>(wp)));
        return 0;
      }
      break;
    case WM_SYSCHAR: return 0;  // no menu, no beep
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (saver) end_by_input();
      return 0;
    case WM_MOUSEMOVE:
      if (saver) {
        POINT p;
        ::GetCursorPos(&p);
        if (std::abs(p.x - pointer_start_.x) > kMotionSlackPx ||
            std::abs(p.y - pointer_start_.y) > kMotionSlackPx)
          end_by_input();
      }
      return 0;
    case WM_SYSCOMMAND:
      // A screensaver running is not to start another.
      if (saver && ((wp & 0xFFF0) == SC_SCREENSAVE)) return 0;
      break;
    default: break;
  }
  return ::DefWindowProcA(view.hwnd, msg, wp, lp);
}

void WinHost::end_by_input() {
  ended_ = true;
  driver_.stop();
}

void WinHost::key_down(WPARAM vk, LPARAM lp) {
  const uint16_t usage = hid_usage_of(vk, lp);
  const uint8_t mods = current_mods();
  const bool repeat = (lp >> 30) & 1;
  const HostAction action = host_action(usage, mods);
  if (action != HostAction::None) {
    text_allowed_ = false;
    // Print Screen is taken as it comes up (the only message it sends).
    if (!repeat && action != HostAction::Screenshot) host(action);
    return;
  }
  if (usage == 0) return;
  const PcKeyDown down = pc_key_down(usage, layout_char_of(vk), mods);
  text_allowed_ = down.text_follows;
  driver_.type(down.stroke);
}

void WinHost::host(HostAction action) {
  switch (action) {
    case HostAction::None: break;
    case HostAction::ToggleFullscreen: toggle_fullscreen(); break;
    case HostAction::TogglePause:
      driver_.toggle_pause();
      update_title();
      break;
    case HostAction::Screenshot: screenshot(); break;
    case HostAction::Slower:
    case HostAction::Faster:
      message_ = describe_rate(driver_.change_rate(action == HostAction::Faster));
      message_until_ns_ = monotonic_ns() + kMessageNs;
      update_title();
      break;
    case HostAction::ToggleRecording:
      message_ = "recording is not in the Windows build";
      message_until_ns_ = monotonic_ns() + kMessageNs;
      update_title();
      break;
  }
}

void WinHost::toggle_fullscreen() {
  const HWND hwnd = views_.front()->hwnd;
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
  views_.front()->painter.forget();
  dirty_ = true;
}

void WinHost::screenshot() {
  const std::string path = next_shot_path(options_ ? options_->shots_dir : "", std::time(nullptr));
  std::string error;
  if (save_screenshot(driver_.engine().gfx().screen(), path, error)) {
    std::fprintf(stderr, "moirelight: screenshot written to %s\n", path.c_str());
  } else {
    std::fprintf(stderr, "moirelight: %s\n", error.c_str());
  }
}

void WinHost::update_title() {
  if (kind_ != HostKind::Window) return;
  std::string title = kTitle;
  if (driver_.paused()) title += " - paused";
  if (message_until_ns_) title += " - " + message_;
  ::SetWindowTextA(views_.front()->hwnd, title.c_str());
}

// The window keeps whole multiples; full screen, the fill that suits the
// monitor; the preview is smoothed down.
Scaling WinHost::scaling_for(const View& view, int w, int h) const {
  if (view.foreign) return Scaling::Sharp;
  if (kind_ == HostKind::Window && !fullscreen_) return Scaling::Integer;
  return fitting_scaling(w, h);
}

void WinHost::present_if_due(int64_t now) {
  if (driver_.take_changed()) dirty_ = true;
  const Screen& screen = driver_.engine().gfx().screen();
  const bool blink = blink_visible(now);
  if (screen.mode == VideoMode::Text && blink != shown_blink_) dirty_ = true;
  if (!dirty_ || now < next_present_ns(last_present_ns_, refresh_ns_)) return;
  // A screensaver shows nothing before the pattern: its title screen is
  // closed before the first tick.
  if (kind_ != HostKind::Window && driver_.engine().screen_shown() != EngineScreen::Pattern)
    return;
  compose_frame(screen, blink, frame_);
  for (auto& view : views_) {
    if (!view->hwnd) continue;
    RECT rc;
    ::GetClientRect(view->hwnd, &rc);
    if (view->foreign) view->painter.forget();
    const HDC dc = ::GetDC(view->hwnd);
    view->painter.paint(dc, frame_, rc.right, rc.bottom, scaling_for(*view, rc.right, rc.bottom));
    ::ReleaseDC(view->hwnd, dc);
  }
  ::GdiFlush();
  last_present_ns_ = monotonic_ns();
  shown_blink_ = blink;
  dirty_ = false;
}

void WinHost::wait_for_events(int64_t now) {
  int64_t wake = std::min(now + kIdleWakeNs, driver_.next_step_ns());
  if (dirty_) wake = std::min(wake, next_present_ns(last_present_ns_, refresh_ns_));
  if (driver_.engine().gfx().screen().mode == VideoMode::Text)
    wake = std::min(wake, next_blink_change_ns(now));
  if (message_until_ns_) wake = std::min(wake, message_until_ns_);
  if (wake > now) {
    LARGE_INTEGER due;
    due.QuadPart = -std::max<int64_t>(1, (wake - now) / 100);  // relative, 100 ns units
    ::SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE);
    ::MsgWaitForMultipleObjectsEx(1, &timer_, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) ended_ = true;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

int WinHost::run() {
  timer_ = ::CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                    TIMER_ALL_ACCESS);
  if (!timer_) timer_ = ::CreateWaitableTimerW(nullptr, FALSE, nullptr);
  {
    const HDC dc = ::GetDC(views_.front()->hwnd);
    refresh_ns_ = refresh_period_ns(::GetDeviceCaps(dc, VREFRESH));
    ::ReleaseDC(views_.front()->hwnd, dc);
  }
  while (!ended_ && !driver_.over()) {
    int64_t now = monotonic_ns();
    driver_.advance(now + refresh_ns_ / 2);
    if (driver_.over()) break;
    now = monotonic_ns();
    if (message_until_ns_ && now >= message_until_ns_) {
      message_until_ns_ = 0;
      update_title();
    }
    present_if_due(now);
    wait_for_events(now);
    if (preview_parent_ && !::IsWindow(preview_parent_)) ended_ = true;
  }
  driver_.stop();
  if (kind_ == HostKind::Saver) ::ShowCursor(TRUE);
  return driver_.exit_status();
}

int report(const std::string& error, int status) {
  std::fprintf(stderr, "moirelight: %s\n", error.c_str());
  return status;
}

DriverSettings saver_driver(const SaverSettings& s) {
  DriverSettings d;
  d.seed = s.seed ? s.seed : static_cast<uint16_t>(std::time(nullptr) & 0xFFFF);
  // Enter before the first tick closes the title screen at once: the run
  // is in auto design mode before anything is shown.
  d.keys = {ScheduledKey{0, kEnter}};
  d.rate_hz = s.speed_hz;
  d.real_keys_during_script = false;
  return d;
}

}  // namespace

int run_window(const Options& options, std::vector<ScheduledKey> keys) {
  std::string error;
  RunOutputs outputs(options);
  if (!outputs.open(error)) return report(error, 1);
  DriverSettings settings;
  settings.seed = run_seed(options);
  settings.keys = std::move(keys);
  settings.tick_limit = options.ticks;
  settings.key_limit = kPcKeyBufferKeys;  // a real keyboard, a PC's buffer
  settings.rate_hz = options.fps;
  EngineDriver driver(std::move(settings));
  outputs.attach(driver.engine());
  int status = 0;
  {
    WinHost host(HostKind::Window, driver, &options);
    if (!host.open_window(options.window_scale, options.fullscreen, error))
      return report("no display (" + error + "); --headless runs without one", 1);
    status = host.run();
  }
  if (!outputs.finish(driver, error)) return report(error, 1);
  return status;
}

int run_saver(const SaverSettings& settings) {
  EngineDriver driver(saver_driver(settings));
  WinHost host(HostKind::Saver, driver, nullptr);
  std::string error;
  if (!host.open_saver_windows(error)) return report(error, 1);
  host.run();
  return 0;
}

int run_preview(const SaverSettings& settings, HWND parent) {
  EngineDriver driver(saver_driver(settings));
  WinHost host(HostKind::Preview, driver, nullptr);
  host.open_preview(parent);
  host.run();
  return 0;
}

}  // namespace ml
