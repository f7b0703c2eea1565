#pragma once
// The frame at the size of its place in a window that SDL does not draw.
// Whole multiples: each output pixel shows the frame pixel under its
// top-left corner (nearest neighbour), which at whole multiples repeats
// every pixel exactly and below one frame drops rows and columns evenly.
// The sharp fill mixes neighbouring pixels (sharp_scale.hpp) where the
// host's pixels have colour channels, and is nearest neighbour where they
// are a palette.
#include <array>
#include <cstddef>
#include <cstdint>

#include "gfx/frame.hpp"
#include "present/changed_regions.hpp"
#include "present/layout.hpp"
#include "present/pixel_rect.hpp"
#include "present/sharp_scale.hpp"

namespace ml {

// How a picture is made from the frame, and what mixing colours needs.
struct PictureScaling {
  Scaling scaling = Scaling::Integer;
  ChannelMasks masks{};  // none: the sharp fill's size, nearest neighbour
  bool mixes() const { return scaling == Scaling::Sharp && masks.mixable(); }
};

// Writes `w` x `h` pixels of `bytes_per_pixel` (1, 2 or 4) bytes in the
// machine's byte order into `dst`, whose rows are `pitch` bytes apart;
// nothing beyond each row's `w` pixels is touched.
void scale_frame(const Frame& frame, int w, int h, const WindowPalette& pixels,
                 int bytes_per_pixel, uint8_t* dst, std::size_t pitch,
                 const PictureScaling& how = {});
// The same picture, but only its pixels in `part` (in the picture's own
// coordinates, within it); `dst` is still the picture's top-left corner.
void scale_frame_part(const Frame& frame, int w, int h, const PixelRect& part,
                      const WindowPalette& pixels, int bytes_per_pixel, uint8_t* dst,
                      std::size_t pitch, const PictureScaling& how = {});

// Rectangles of a host's pixels that a present painted.
using PaintedRects = std::array<PixelRect, FrameRegions::kMaxRects>;

// The picture's pixels that show `regions` of the frame (all of them when
// `regions.whole`), and those that mix them in. Returns how many rectangles of `painted`, in the
// picture's coordinates, the display must be sent.
int scale_frame_regions(const Frame& frame, const FrameRegions& regions, int w, int h,
                        const WindowPalette& pixels, int bytes_per_pixel, uint8_t* dst,
                        std::size_t pitch, PaintedRects& painted,
                        const PictureScaling& how = {});

}  // namespace ml
