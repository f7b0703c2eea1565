#pragma once
// Win32 windows that show the frame: each an HWND with its painter, the
// frame painted into all of them at once, and the wait for the next thing
// to do that also takes the windows' messages. What the windows' messages
// mean is the subclass's.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/frame.hpp"
#include "present/layout.hpp"
#include "win32/dib_frame.hpp"

namespace ml {

class WinViews {
 public:
  WinViews();
  virtual ~WinViews();
  WinViews(const WinViews&) = delete;
  WinViews& operator=(const WinViews&) = delete;

  // Paints `frame` into every window, what changed of it.
  void present_frame(const Frame& frame);
  // The display's refresh rate in Hz; 0 when it does not say.
  int display_refresh_hz() const;
  // Waits up to `wait_ns` (or until a message comes), then handles every
  // message waiting.
  void wait_and_dispatch(int64_t wait_ns);

 protected:
  struct View {
    HWND hwnd = nullptr;
    // Taken once and kept for every present: under Wine a DC from the
    // cache is set up afresh at each GetDC, its X defaults looked up
    // (files read, where the display holds no resource database).
    HDC dc = nullptr;
    DibPainter painter;
    // Someone else's window (the preview): painted whole each time, as it
    // paints itself between presents, and never destroyed here.
    bool foreign = false;
  };

  // A window of ours; null with `error` when it cannot be made.
  View* open_view(DWORD ex_style, DWORD style, const RECT& r, std::string& error);
  // Someone else's window to paint in.
  void add_foreign_view(HWND hwnd);
  View& first() { return *views_.front(); }
  const View& first() const { return *views_.front(); }

  // A message for one of the windows; DefWindowProc for what is not taken.
  virtual LRESULT handle(View& view, UINT msg, WPARAM wp, LPARAM lp);
  // The fill each window's picture takes.
  virtual Scaling scaling_for(const View& view, int w, int h) const;

 private:
  static LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  // What of `frame` changed, or (null) all of what the windows show.
  void paint(View& view, HDC dc, const Frame* frame);

  std::vector<std::unique_ptr<View>> views_;
  HANDLE timer_ = nullptr;
  Frame shown_{};  // what the windows show, for WM_PAINT (keep_picture)
};

}  // namespace ml
