/*
 * Paints one frame into a set of windows, its own or another process's. open_view and
 * add_foreign_view fill views_; present_frame copies the frame into shown_ and paints each live
 * view, and WM_PAINT repaints from shown_ between frames. window_proc finds the host and view in
 * window properties and passes messages to the virtual handle. wait_and_dispatch sleeps until a
 * message or the timer, then runs the queue on the calling thread.
 */
#include "win32/win_views.hpp"

#include <algorithm>

#include "win32/plain/kept_picture.hpp"
#include "win32/resource_ids.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace ml {

namespace {
constexpr const char* kClassName = "moirelight";
constexpr const char* kHostProp = "moirelight.display";
constexpr const char* kViewProp = "moirelight.view";
}  // namespace

WinViews::WinViews() {
  // A timer that keeps to the 60 Hz tick where Windows has it (10, 1803 on).
  timer_ = ::CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                    TIMER_ALL_ACCESS);
  // Where the flag is refused, a plain timer serves, auto-reset like the first, so a finished wait
  // leaves it unsignalled.
  if (!timer_) timer_ = ::CreateWaitableTimerW(nullptr, FALSE, nullptr);
  // What a WM_PAINT before the first frame shows.
  shown_.pixels.fill(0);
}

WinViews::~WinViews() {
  for (auto& v : views_) {
    // A foreign window's DC is borrowed: it goes back if the window still exists, and the window
    // itself is left to its owner.
    if (v->foreign && v->dc && ::IsWindow(v->hwnd)) ::ReleaseDC(v->hwnd, v->dc);
    // This sends messages through window_proc while the View still lives; the derived part is
    // already gone, so WinViews::handle answers them.
    if (v->hwnd && !v->foreign) ::DestroyWindow(v->hwnd);
  }
  if (timer_) ::CloseHandle(timer_);
}

WinViews::View* WinViews::open_view(DWORD ex_style, DWORD style, const RECT& r,
                                        std::string& error) {
  const HINSTANCE instance = ::GetModuleHandleA(nullptr);
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  if (!::GetClassInfoExA(instance, kClassName, &wc)) {
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;  // the DC kept (View::dc)
    wc.lpfnWndProc = window_proc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = ::LoadIconA(instance, MAKEINTRESOURCEA(IDI_MOIRELIGHT));
    wc.lpszClassName = kClassName;
    if (!::RegisterClassExA(&wc)) {
      error = "cannot register a window class (error " + std::to_string(::GetLastError()) + ")";
      return nullptr;
    }
  }
  // The View must exist before the window, as CreateWindowExA already calls window_proc with it.
  // Held by pointer, it keeps its address when views_ grows.
  views_.push_back(std::make_unique<View>());
  View* view = views_.back().get();
  const HWND hwnd = ::CreateWindowExA(ex_style, kClassName, "moirelight", style, r.left, r.top,
                                      r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                                      instance, view);
  if (!hwnd) {
    error = "cannot open a window (error " + std::to_string(::GetLastError()) + ")";
    views_.pop_back();
    return nullptr;
  }
  ::SetPropA(hwnd, kHostProp, this);
  view->dc = ::GetDC(hwnd);  // the window's own: never released
  return view;
}

void WinViews::add_foreign_view(HWND hwnd) {
  views_.push_back(std::make_unique<View>());
  views_.back()->hwnd = hwnd;
  views_.back()->foreign = true;
  views_.back()->dc = ::GetDC(hwnd);
}

LRESULT CALLBACK WinViews::window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* view = static_cast<View*>(reinterpret_cast<const CREATESTRUCTA*>(lp)->lpCreateParams);
    view->hwnd = hwnd;
    ::SetPropA(hwnd, kViewProp, view);
  }
  auto* host = static_cast<WinViews*>(::GetPropA(hwnd, kHostProp));
  auto* view = static_cast<View*>(::GetPropA(hwnd, kViewProp));
  if (msg == WM_NCDESTROY) {
    ::RemovePropA(hwnd, kHostProp);
    ::RemovePropA(hwnd, kViewProp);
    if (view) {
      // With the handles cleared, present_frame skips this view and the destructor does not
      // destroy the window twice.
      view->hwnd = nullptr;
      view->dc = nullptr;  // gone with the window
    }
  }
  // Messages during CreateWindowEx come before the display is known.
  if (!host || !view || msg == WM_NCDESTROY) return ::DefWindowProcA(hwnd, msg, wp, lp);
  return host->handle(*view, msg, wp, lp);
}

LRESULT WinViews::handle(View& view, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: return 1;  // painting covers everything
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = ::BeginPaint(view.hwnd, &ps);
      // Null asks for the whole of shown_, as no new frame is at hand.
      paint(view, dc, nullptr);
      ::EndPaint(view.hwnd, &ps);
      return 0;
    }
    case WM_SIZE: view.painter.forget(); return 0;
    default: return ::DefWindowProcA(view.hwnd, msg, wp, lp);
  }
}

Scaling WinViews::scaling_for(const View& view, int w, int h) const {
  return view.foreign ? Scaling::Sharp : fitting_scaling(w, h);
}

void WinViews::paint(View& view, HDC dc, const Frame* frame) {
  RECT rc;
  ::GetClientRect(view.hwnd, &rc);
  const Scaling scaling = scaling_for(view, rc.right, rc.bottom);
  if (frame)
    view.painter.paint(dc, *frame, rc.right, rc.bottom, scaling);
  else
    view.painter.paint_all(dc, shown_, rc.right, rc.bottom, scaling);
}

void WinViews::present_frame(const Frame& frame) {
  keep_picture(frame, shown_);
  for (auto& view : views_) {
    if (!view->hwnd || !view->dc) continue;
    // Its owner may have painted over it, and its WM_PAINT does not come here.
    if (view->foreign) view->painter.forget();
    paint(*view, view->dc, &frame);
  }
  ::GdiFlush();
}

int WinViews::display_refresh_hz() const {
  const HDC dc = ::GetDC(nullptr);
  const int hz = ::GetDeviceCaps(dc, VREFRESH);
  ::ReleaseDC(nullptr, dc);
  return hz > 1 ? hz : 0;  // 0 and 1 stand for the hardware's default
}

void WinViews::wait_and_dispatch(int64_t wait_ns) {
  // A wait of zero or less only empties the queue. MWMO_INPUTAVAILABLE ends the sleep also for
  // input that was queued before it began.
  if (wait_ns > 0 && timer_) {
    LARGE_INTEGER due;
    // 16,666,667 ns gives -166,666. Under 100 ns the division gives 0, which would be an absolute
    // time, so one unit is the least.
    due.QuadPart = -std::max<int64_t>(1, wait_ns / 100);  // relative, in 100 ns
    ::SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE);
    ::MsgWaitForMultipleObjectsEx(1, &timer_, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

}  // namespace ml
