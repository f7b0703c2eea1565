#include "win32/any_key.hpp"

namespace ml {

namespace {

bool* g_pressed = nullptr;  // one watch at a time: the hook has no context

LRESULT CALLBACK on_key(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION && g_pressed) {
    if (wp == WM_KEYDOWN || wp == WM_SYSKEYDOWN) *g_pressed = true;
    return 1;  // neither the press nor its release goes on
  }
  return ::CallNextHookEx(nullptr, code, wp, lp);
}

}  // namespace

AnyKeyWatch::AnyKeyWatch(bool& pressed) {
  g_pressed = &pressed;
  hook_ = ::SetWindowsHookExW(WH_KEYBOARD_LL, on_key, ::GetModuleHandleW(nullptr), 0);
}

AnyKeyWatch::~AnyKeyWatch() {
  if (hook_) ::UnhookWindowsHookEx(hook_);
  g_pressed = nullptr;
}

}  // namespace ml
