/*
 * Fits the 4:3 picture into an output and maps parts of the frame into that place. Sizes round
 * down, so the picture never exceeds the output, while part edges round up to match
 * nearest-neighbour sampling. The two placement functions also supply the heights by which a
 * scaling is chosen.
 */
#include "present/layout.hpp"

#include <algorithm>

#include "gfx/frame.hpp"

namespace ml {

const char* scaling_name(Scaling scaling) {
  return scaling == Scaling::Sharp ? "sharp" : "integer";
}

std::optional<Scaling> scaling_named(std::string_view name) {
  if (name == "integer") return Scaling::Integer;
  if (name == "sharp") return Scaling::Sharp;
  return std::nullopt;
}

PixelRect frame_rect(int out_w, int out_h) {
  constexpr int kW = Frame::kWidth, kH = Frame::kHeight;
  if (out_w <= 0 || out_h <= 0) return {};
  const int scale = std::min(out_w / kW, out_h / kH);
  int w = kW * scale, h = kH * scale;
  // A 500x300 output gets width min(500, 400) = 400, then height 300, at x = 50.
  if (scale == 0) {
    // Smaller than one frame: the largest 4:3 rectangle that fits.
    w = std::min(out_w, out_h * kW / kH);
    h = std::min(out_h, w * kH / kW);
  }
  return {(out_w - w) / 2, (out_h - h) / 2, w, h};
}

PixelRect sharp_frame_rect(int out_w, int out_h) {
  constexpr int kW = Frame::kWidth, kH = Frame::kHeight;
  if (out_w <= 0 || out_h <= 0) return {};
  const int w = std::min(out_w, out_h * kW / kH);
  const int h = std::min(out_h, w * kH / kW);
  return {(out_w - w) / 2, (out_h - h) / 2, w, h};
}

PixelRect frame_rect(Scaling scaling, int out_w, int out_h) {
  return scaling == Scaling::Sharp ? sharp_frame_rect(out_w, out_h) : frame_rect(out_w, out_h);
}

int sharp_prescale(const PixelRect& place) {
  const int across = (place.width + Frame::kWidth - 1) / Frame::kWidth;
  const int down = (place.height + Frame::kHeight - 1) / Frame::kHeight;
  return std::max({1, across, down});
}

Scaling fitting_scaling(int out_w, int out_h) {
  const int whole = frame_rect(out_w, out_h).height;
  const int fill = sharp_frame_rect(out_w, out_h).height;
  // Compares tenths without floating point: 1366x768 gives 4800 against 6912, so Sharp. An empty
  // output gives 0 against 0, so Integer.
  return int64_t{whole} * 10 >= int64_t{fill} * 9 ? Scaling::Integer : Scaling::Sharp;
}

namespace {

// The first output pixel of `size` showing frame pixel `at` or beyond.
int first_showing(int at, int size, int frame_size) {
  // Rounds up: frame column 3 at width 1024 starts at 5, since output column 4 still samples
  // column 2.
  return (at * size + frame_size - 1) / frame_size;
}

}  // namespace

PixelRect place_part(const PixelRect& place, const PixelRect& part) {
  const int x0 = first_showing(part.x, place.width, Frame::kWidth);
  const int x1 = first_showing(part.x + part.width, place.width, Frame::kWidth);
  const int y0 = first_showing(part.y, place.height, Frame::kHeight);
  const int y1 = first_showing(part.y + part.height, place.height, Frame::kHeight);
  // Both edges round alike, so adjoining parts neither overlap nor leave a gap; a shrunken picture
  // can make a part empty.
  return {place.x + x0, place.y + y0, x1 - x0, y1 - y0};
}

int initial_window_scale(int avail_w, int avail_h) {
  return std::max(1, std::min(avail_w / Frame::kWidth, avail_h / Frame::kHeight));
}

}  // namespace ml
