/*
 * Draws frames into someone else's X window, and between them sleeps on the X connection until an
 * event, a signal or the deadline.
 */
#include "saver/x11_window.hpp"

#include "run/pacing.hpp"

namespace ml {

bool X11SaverWindow::open(uint32_t window_id, const ScalingChoice& scaling, std::string& error) {
  scaling_ = scaling;
  return picture_.open(nullptr, window_id, error);
}

SaverView::Events X11SaverWindow::wait_until(int64_t until_ns) {
  Events events;
  for (;;) {
    // Taken before the deadline is checked, so a call that comes late still reports events.
    events.redraw = picture_.take_events() || events.redraw;
    events.end = picture_.gone() || signals_.received();
    if (events.end || events.redraw) return events;
    const int64_t now = monotonic_ns();
    if (now >= until_ns) return events;
    signals_.wait(picture_.connection_fd(), until_ns - now);
  }
}

void X11SaverWindow::present(const Frame& frame) { picture_.present(frame, scaling_); }

}  // namespace ml
