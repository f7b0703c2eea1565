#pragma once
// Where the 640x480 frame goes in a window: whole multiples only, centred,
// so pixels stay square and sharp; scaled down to fit only when the window
// is smaller than one frame.
namespace ml {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The frame's place in an output of `out_w` x `out_h` pixels.
PixelRect frame_rect(int out_w, int out_h);

// The whole multiple of the frame at which a window first opens on a
// desktop area of `avail_w` x `avail_h`; at least 1.
int initial_window_scale(int avail_w, int avail_h);

}  // namespace ml
