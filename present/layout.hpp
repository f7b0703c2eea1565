#pragma once
// Where the 640x480 frame goes in a window, centred on black with its 4:3
// kept. Two ways to fill it:
//   Integer  whole multiples only, so every frame pixel is the same square
//            block; scaled down to fit only below one frame;
//   Sharp    the largest 4:3 picture that fits, made by repeating pixels to
//            the whole multiple at or above it and then smoothing that down,
//            so edges stay crisp and no column is wider than its neighbour.
#include <cstdint>
#include <optional>
#include <string_view>

#include "present/pixel_rect.hpp"

namespace ml {

enum class Scaling : uint8_t { Integer, Sharp };

// "integer", "sharp".
const char* scaling_name(Scaling scaling);
std::optional<Scaling> scaling_named(std::string_view name);

// The frame's place in an output of `out_w` x `out_h` pixels at whole
// multiples.
PixelRect frame_rect(int out_w, int out_h);
// The largest 4:3 rectangle that fits the output, centred.
PixelRect sharp_frame_rect(int out_w, int out_h);
PixelRect frame_rect(Scaling scaling, int out_w, int out_h);
// The whole multiple a sharp picture of `place`'s size is smoothed down
// from: the smallest at or above it in both directions, at least 1.
int sharp_prescale(const PixelRect& place);

// What fills an output best when nobody chose: whole multiples where they
// give at least 90 % of the height the largest 4:3 picture would have
// (1280x1024, 2560x1440), the sharp fill where they leave more empty
// (1366x768 and 1600x900 get 640x480, 1920x1080 gets 1280x960).
Scaling fitting_scaling(int out_w, int out_h);

// Where frame pixels `part` show when the frame fills `place` (each output
// pixel showing the frame pixel under its top-left corner): the output
// pixels that show them and no others.
PixelRect place_part(const PixelRect& place, const PixelRect& part);

// The whole multiple of the frame at which a window first opens on a
// desktop area of `avail_w` x `avail_h`; at least 1.
int initial_window_scale(int avail_w, int avail_h);

}  // namespace ml
