// Says whether the X pointer shows anything where it is now: "shown" when
// its cursor image has a pixel that is not transparent, "hidden" when it
// has none. For the window test, which cannot see the pointer in a capture.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x11_pointer_shown: no X display\n");
    return 1;
  }
  int event_base = 0, error_base = 0;
  if (!XFixesQueryExtension(display, &event_base, &error_base)) {
    std::fprintf(stderr, "x11_pointer_shown: no XFIXES\n");
    return 1;
  }
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (!image) {
    std::fprintf(stderr, "x11_pointer_shown: no cursor image\n");
    return 1;
  }
  bool shown = false;
  // Xlib hands the ARGB pixels as unsigned longs.
  for (int i = 0; i < image->width * image->height; ++i) shown |= (image->pixels[i] >> 24) != 0;
  std::puts(shown ? "shown" : "hidden");
  XFree(image);
  XCloseDisplay(display);
  return 0;
}
