/*
 * Cuts a rectangle out of the newer picture with its unchanged pixels made transparent, and
 * gathers the changed colours in a bit mask.
 */
#include "capture/gif_delta.hpp"

#include <cstring>

namespace ml {

uint32_t cut_delta(const uint8_t* before, const uint8_t* after, int width, PixelRect rect,
                   uint8_t transparent, uint8_t* out) {
  uint32_t used = 0;
  // The product repeats the byte eight times: 16 gives 0x1010101010101010.
  const uint64_t all_transparent = 0x0101010101010101ull * transparent;
  for (int y = 0; y < rect.height; ++y) {
    const uint8_t* a = before + (rect.y + y) * width + rect.x;
    const uint8_t* b = after + (rect.y + y) * width + rect.x;
    uint8_t* o = out + y * rect.width;
    int x = 0;
    // Changes are sparse: eight unchanged pixels at a time.
    for (; x + 8 <= rect.width; x += 8) {
      // memcpy allows the eight-byte reads at any alignment.
      uint64_t wa, wb;
      std::memcpy(&wa, a + x, 8);
      std::memcpy(&wb, b + x, 8);
      if (wa == wb) {
        std::memcpy(o + x, &all_transparent, 8);
        continue;
      }
      for (int i = x; i < x + 8; ++i) {
        const bool same = a[i] == b[i];
        o[i] = same ? transparent : b[i];
        // Colour 3 sets bit 3 (0x8); the mask keeps the shift below 32.
        used |= same ? 0u : 1u << (b[i] & 31);
      }
    }
    for (; x < rect.width; ++x) {
      const bool same = a[x] == b[x];
      o[x] = same ? transparent : b[x];
      used |= same ? 0u : 1u << (b[x] & 31);
    }
  }
  return used;
}

}  // namespace ml
