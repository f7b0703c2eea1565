#pragma once
// The whole of a window's own pixels for one frame: the frame at its place
// (frame_rect of the scaling: centred, 4:3) and colour 0, black, all round
// it. Palette lookup and scaling in one
// pass, for windows drawn without a renderer.
#include <cstddef>
#include <cstdint>

#include "gfx/frame.hpp"
#include "present/scale_frame.hpp"

namespace ml {

// `out_w` x `out_h` pixels of `bytes_per_pixel` (1, 2 or 4) bytes, rows
// `pitch` bytes apart; nothing beyond each row's `out_w` pixels is touched.
void draw_window_pixels(const Frame& frame, const WindowPalette& pixels, int bytes_per_pixel,
                        int out_w, int out_h, uint8_t* dst, std::size_t pitch,
                        const PictureScaling& how = {});

// Only what `regions` of the frame names, at its place: everything as
// draw_window_pixels when `regions.whole`, else each changed rectangle
// scaled. Returns how many rectangles of `painted` the display must be
// sent, in the window's pixels.
int draw_window_regions(const Frame& frame, const FrameRegions& regions,
                        const WindowPalette& pixels, int bytes_per_pixel, int out_w, int out_h,
                        uint8_t* dst, std::size_t pitch, PaintedRects& painted,
                        const PictureScaling& how = {});

}  // namespace ml
