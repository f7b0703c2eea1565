#pragma once
// Xlib's objects, each with the one owner that frees it. Members are
// destroyed in reverse order of declaration, so a class declares the
// display before what it made on the display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/shm.h>

#include <memory>
#include <type_traits>

namespace ml {

struct X11DisplayClose {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using X11DisplayPtr = std::unique_ptr<Display, X11DisplayClose>;

struct X11GcFree {
  Display* display = nullptr;
  void operator()(GC gc) const { XFreeGC(display, gc); }
};
using X11GcPtr = std::unique_ptr<std::remove_pointer_t<GC>, X11GcFree>;

// The image's pixels are never Xlib's to free: they are shared memory or
// our own.
struct X11ImageDestroy {
  void operator()(XImage* image) const {
    image->data = nullptr;
    XDestroyImage(image);
  }
};
using X11ImagePtr = std::unique_ptr<XImage, X11ImageDestroy>;

// A segment of shared memory attached both here and in the X server; the
// server has let go before it goes here.
struct X11SharedDetach {
  Display* display = nullptr;
  void operator()(XShmSegmentInfo* shm) const {
    XShmDetach(display, shm);
    XSync(display, False);
    shmdt(shm->shmaddr);
    delete shm;
  }
};
using X11SharedSegmentPtr = std::unique_ptr<XShmSegmentInfo, X11SharedDetach>;

}  // namespace ml
