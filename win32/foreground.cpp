#include "win32/foreground.hpp"

namespace ml {

void take_keyboard(HWND hwnd) {
  // Sharing the input state of the thread that has the foreground lets
  // this thread hand it on (Windows refuses SetForegroundWindow otherwise).
  const HWND foreground = ::GetForegroundWindow();
  const DWORD self = ::GetCurrentThreadId();
  const DWORD other = foreground ? ::GetWindowThreadProcessId(foreground, nullptr) : 0;
  const bool shared = other && other != self && ::AttachThreadInput(self, other, TRUE);
  ::SetForegroundWindow(hwnd);
  ::BringWindowToTop(hwnd);
  ::SetActiveWindow(hwnd);
  ::SetFocus(hwnd);
  if (shared) ::AttachThreadInput(self, other, FALSE);
}

}  // namespace ml
