#include "capture/gif_delta.hpp"

#include <cstring>

namespace ml {

namespace {

constexpr uint64_t kEachByte = 0x0101010101010101ull;

// Every index of a rectangle ORed together and ANDed together: equal when
// the rectangle is all one colour.
struct Folded {
  uint8_t any;
  uint8_t every;
};

// Copies `rect` of `after` into `out`, each pixel that `before` already has
// as `keep.pixel` makes it (and eight such at a time as `keep.word` does);
// `changed(colour)` hears of every other.
template <typename Keep, typename Changed>
Folded cut(const uint8_t* before, const uint8_t* after, int width, PixelRect rect, uint8_t* out,
           Keep keep, Changed changed) {
  uint64_t all = 0;
  uint64_t common = ~uint64_t{0};
  for (int y = 0; y < rect.height; ++y) {
    const uint8_t* a = before + (rect.y + y) * width + rect.x;
    const uint8_t* b = after + (rect.y + y) * width + rect.x;
    uint8_t* o = out + y * rect.width;
    int x = 0;
    // Changes are sparse: eight unchanged pixels at a time.
    for (; x + 8 <= rect.width; x += 8) {
      uint64_t wa, wb;
      std::memcpy(&wa, a + x, 8);
      std::memcpy(&wb, b + x, 8);
      all |= wb;
      common &= wb;
      if (wa == wb) {
        wb = keep.word(wb);
        std::memcpy(o + x, &wb, 8);
        continue;
      }
      for (int i = x; i < x + 8; ++i) {
        const bool same = a[i] == b[i];
        o[i] = same ? keep.pixel(b[i]) : b[i];
        if (!same) changed(b[i]);
      }
    }
    for (; x < rect.width; ++x) {
      const bool same = a[x] == b[x];
      o[x] = same ? keep.pixel(b[x]) : b[x];
      if (!same) changed(b[x]);
      all |= b[x];
      common &= kEachByte * b[x];
    }
  }
  Folded folded{0, 0xFF};
  for (int shift = 0; shift < 64; shift += 8) {
    folded.any |= static_cast<uint8_t>(all >> shift);
    folded.every &= static_cast<uint8_t>(common >> shift);
  }
  return folded;
}

struct MakeTransparent {
  uint8_t transparent;
  uint64_t word(uint64_t) const { return kEachByte * transparent; }
  uint8_t pixel(uint8_t) const { return transparent; }
};

struct MarkEither {
  uint64_t word(uint64_t w) const { return w | kEachByte * kEitherBit; }
  uint8_t pixel(uint8_t p) const { return p | kEitherBit; }
};

}  // namespace

uint32_t cut_delta(const uint8_t* before, const uint8_t* after, int width, PixelRect rect,
                   uint8_t transparent, uint8_t* out) {
  uint32_t used = 0;
  cut(before, after, width, rect, out, MakeTransparent{transparent},
      [&](uint8_t colour) { used |= 1u << (colour & 31); });
  return used;
}

DeltaColours mark_delta(const uint8_t* before, const uint8_t* after, int width, PixelRect rect,
                        uint8_t* out) {
  DeltaColours colours;
  const Folded folded = cut(before, after, width, rect, out, MarkEither{},
                            [&](uint8_t colour) {
                              colours.changed |= 1u << (colour & 31);
                              ++colours.changed_pixels;
                            });
  colours.all = folded.any;
  colours.one_colour = folded.any == folded.every;
  return colours;
}

}  // namespace ml
