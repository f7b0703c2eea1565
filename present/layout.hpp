#pragma once
// Where the 640x480 frame goes in a window: whole multiples only, centred,
// so pixels stay square and sharp; scaled down to fit only when the window
// is smaller than one frame.
#include "present/pixel_rect.hpp"

namespace ml {

// The frame's place in an output of `out_w` x `out_h` pixels.
PixelRect frame_rect(int out_w, int out_h);

// Where frame pixels `part` show when the frame fills `place` (each output
// pixel showing the frame pixel under its top-left corner): the output
// pixels that show them and no others.
PixelRect place_part(const PixelRect& place, const PixelRect& part);

// The whole multiple of the frame at which a window first opens on a
// desktop area of `avail_w` x `avail_h`; at least 1.
int initial_window_scale(int avail_w, int avail_h);

}  // namespace ml
