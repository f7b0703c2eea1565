#pragma once
// X reports errors long after the request that caused them, and Xlib's own
// handler ends the program. While a trap is set, errors are only noted; a
// request's outcome is known after XSync.
#include <X11/Xlib.h>

namespace ml {

class X11ErrorTrap {
 public:
  X11ErrorTrap();
  ~X11ErrorTrap();
  X11ErrorTrap(const X11ErrorTrap&) = delete;
  X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

  // The code of the last error noted since the last call (0: none).
  static int take();

 private:
  XErrorHandler previous_;
};

}  // namespace ml
