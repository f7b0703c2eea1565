// For the Windows tests: a window standing in for the preview monitor of
// the Screen Saver Settings dialog. Prints its handle (decimal, as Windows
// passes it to "/p"), then keeps the window until standard input ends,
// when it destroys it, as the dialog does when its preview goes.
#include <windows.h>

#include <cstdio>
#include <thread>

namespace {
LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY) {
    ::PostQuitMessage(0);
    return 0;
  }
  return ::DefWindowProcA(hwnd, msg, wp, lp);
}
}  // namespace

int main() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = "preview_parent";
  ::RegisterClassA(&wc);
  // The preview monitor's size in the dialog.
  const HWND hwnd = ::CreateWindowExA(0, "preview_parent", "preview parent", WS_POPUP | WS_VISIBLE,
                                      100, 100, 152, 112, nullptr, nullptr, wc.hInstance, nullptr);
  if (!hwnd) return 1;
  std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(hwnd)));
  std::fflush(stdout);
  std::thread([hwnd] {
    while (std::fgetc(stdin) != EOF) {
    }
    ::PostMessageA(hwnd, WM_CLOSE, 0, 0);
  }).detach();
  MSG msg;
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return 0;
}
