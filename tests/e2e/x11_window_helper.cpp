// A plain X window for the screensaver tests to hand to the program, as a
// screensaver daemon would: white, so that what the program leaves
// undrawn shows. Prints the window's id once it is on screen, then obeys
// lines on standard input:
//   size W H   resize the window    destroy   destroy it
// and answers each with "ok". Ends at the end of its input.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: x11_window_helper WIDTH HEIGHT\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x11_window_helper: no X display\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  const Window window = XCreateSimpleWindow(
      display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(std::atoi(argv[1])),
      static_cast<unsigned>(std::atoi(argv[2])), 0, BlackPixel(display, screen),
      WhitePixel(display, screen));
  XStoreName(display, window, "x11_window_helper");
  XSelectInput(display, window, StructureNotifyMask);
  XMapWindow(display, window);
  for (XEvent e; XNextEvent(display, &e) == 0 && e.type != MapNotify;) {
  }
  std::printf("0x%lx\n", window);
  std::fflush(stdout);

  std::string command;
  while (std::cin >> command) {
    if (command == "size") {
      unsigned w = 0, h = 0;
      std::cin >> w >> h;
      XResizeWindow(display, window, w, h);
    } else if (command == "destroy") {
      XDestroyWindow(display, window);
    }
    XSync(display, False);
    std::printf("ok\n");
    std::fflush(stdout);
  }
  XCloseDisplay(display);
  return 0;
}
