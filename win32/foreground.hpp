#pragma once
// Taking the foreground and the keyboard for a window that the user did
// not click: a screensaver starts while another program has both, and
// Windows lets a process take them only in a few ways.
#include <windows.h>

namespace ml {

void take_keyboard(HWND hwnd);

}  // namespace ml
