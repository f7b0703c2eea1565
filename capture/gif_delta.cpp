#include "capture/gif_delta.hpp"

#include <cstring>

namespace ml {

namespace {

// First column in [from, to) where the rows differ; `to` when none.
int first_difference(const uint8_t* a, const uint8_t* b, int from, int to) {
  int x = from;
  // Eight pixels at a time until a word differs.
  for (; x + 8 <= to; x += 8) {
    uint64_t wa, wb;
    std::memcpy(&wa, a + x, 8);
    std::memcpy(&wb, b + x, 8);
    if (wa != wb) break;
  }
  for (; x < to; ++x)
    if (a[x] != b[x]) return x;
  return to;
}

// Last column in [from, to) where the rows differ; from - 1 when none.
int last_difference(const uint8_t* a, const uint8_t* b, int from, int to) {
  int x = to;
  for (; x - 8 >= from; x -= 8) {
    uint64_t wa, wb;
    std::memcpy(&wa, a + x - 8, 8);
    std::memcpy(&wb, b + x - 8, 8);
    if (wa != wb) break;
  }
  for (; x > from; --x)
    if (a[x - 1] != b[x - 1]) return x - 1;
  return from - 1;
}

bool rows_equal(const uint8_t* a, const uint8_t* b, int width) {
  return std::memcmp(a, b, static_cast<std::size_t>(width)) == 0;
}

}  // namespace

PixelRect changed_rect(const uint8_t* before, const uint8_t* after, int width, int height) {
  int top = 0;
  while (top < height && rows_equal(before + top * width, after + top * width, width)) ++top;
  if (top == height) return {};
  int bottom = height - 1;
  while (rows_equal(before + bottom * width, after + bottom * width, width)) --bottom;

  // Each row only needs looking at outside the columns already known to
  // have changed.
  int left = width;
  int right = -1;
  for (int y = top; y <= bottom; ++y) {
    const uint8_t* a = before + y * width;
    const uint8_t* b = after + y * width;
    const int l = first_difference(a, b, 0, left);
    if (l < left) left = l;
    const int r = last_difference(a, b, right + 1, width);
    if (r > right) right = r;
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

uint32_t cut_delta(const uint8_t* before, const uint8_t* after, int width, PixelRect rect,
                   uint8_t transparent, uint8_t* out) {
  uint32_t used = 0;
  const uint64_t all_transparent = 0x0101010101010101ull * transparent;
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
      if (wa == wb) {
        std::memcpy(o + x, &all_transparent, 8);
        continue;
      }
      for (int i = x; i < x + 8; ++i) {
        const bool same = a[i] == b[i];
        o[i] = same ? transparent : b[i];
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
