// Ellipses: the midpoint algorithm walks one quadrant's arc from the top
// point (0, b) to the side point (a, 0), x never falling and y never
// rising, and the other three quadrants mirror it. A box of odd width
// (height) has its centre between two pixels: the left and right halves
// then mirror about two neighbouring columns (rows), so the figure still
// fills the box exactly.
//
// The outline of an ellipse wholly on screen is painted straight from the
// walk. A partly visible one keeps the walk's points; since both screen
// coordinates are monotonic along each quadrant's arc, the visible points
// of a quadrant are one run of the walk, found by binary search and
// painted without bounds checks. The filled ellipse is one span per row,
// clipped per span.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "gfx/raster.hpp"
#include "gfx/raster_span.hpp"
#include "gfx/raster_stamps.hpp"

namespace ml {

namespace {

// The decision terms grow as the fourth power of the semi-axes: 64 bits
// hold them below this size, wider boxes take 128 bits.
constexpr int64_t kNarrowAxisLimit = int64_t{1} << 14;
__extension__ typedef __int128 WideInt;

// Calls visit(x, y) for each point of the arc, in order.
template <class Int, class Visit>
void ellipse_arc_as(Int a, Int b, Visit& visit) {
  if (a == 0 || b == 0) {  // a box two pixels wide or high: straight sides
    for (Int y = b; y > 0; --y) visit(0, static_cast<int64_t>(y));
    for (Int x = 0; x <= a; ++x) visit(static_cast<int64_t>(x), 0);
    return;
  }
  const Int a2 = a * a, b2 = b * b;
  Int x = 0, y = b;
  // Above the point where the slope is -1, x steps every time: the
  // decision is 4 F(x + 1, y - 1/2) with F(x, y) = b2 x^2 + a2 y^2 - a2 b2.
  Int d = 4 * b2 - 4 * a2 * b + a2;
  while (2 * b2 * (x + 1) < a2 * (2 * y - 1)) {
    visit(static_cast<int64_t>(x), static_cast<int64_t>(y));
    if (d >= 0) {
      d -= 8 * a2 * (y - 1);
      --y;
    }
    d += 4 * b2 * (2 * x + 3);
    ++x;
  }
  // Below it y steps every time: the decision is 4 F(x + 1/2, y - 1).
  d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  Int last_x = x;
  for (; y >= 0; --y) {
    visit(static_cast<int64_t>(x), static_cast<int64_t>(y));
    last_x = x;
    if (d > 0) {
      d += 4 * a2 * (3 - 2 * y);
    } else {
      d += 8 * b2 * (x + 1) + 4 * a2 * (3 - 2 * y);
      ++x;
    }
  }
  // A flat ellipse can reach the last row short of the side: run it out.
  for (Int tip = last_x + 1; tip <= a; ++tip) visit(static_cast<int64_t>(tip), 0);
}

template <class Visit>
void ellipse_arc(int64_t a, int64_t b, Visit&& visit) {
  if (a < kNarrowAxisLimit && b < kNarrowAxisLimit)
    ellipse_arc_as<int64_t>(a, b, visit);
  else
    ellipse_arc_as<WideInt>(a, b, visit);
}

bool style_bit(uint16_t style, int64_t j) {
  return (style >> (15 - (j & 15))) & 1u;
}

struct Centre {
  int64_t left, right, top, bottom;  // mirror columns and rows
};

struct ArcPoint {
  int32_t x, y;  // semi-axes stay far below 2^31
};

// Kept out of raster_ellipse: inlined there, its loop ran a third slower.
[[gnu::noinline]] void outline_visible(Screen& s, int64_t a, int64_t b, const Centre& c,
                                       uint8_t colour, uint16_t style) {
  constexpr int64_t kW = Screen::kWidth;
  uint8_t* const top_left = s.pixels.data() + c.top * kW + c.left;
  uint8_t* const top_right = s.pixels.data() + c.top * kW + c.right;
  uint8_t* const bottom_left = s.pixels.data() + c.bottom * kW + c.left;
  uint8_t* const bottom_right = s.pixels.data() + c.bottom * kW + c.right;
  int64_t j = 0;
  ellipse_arc(a, b, [&](int64_t x, int64_t y) {
    if (style_bit(style, j++)) {
      const int64_t down = y * kW;
      top_left[-down - x] = colour;
      top_right[-down + x] = colour;
      bottom_left[down - x] = colour;
      bottom_right[down + x] = colour;
    }
  });
}

void outline_clipped(Screen& s, int64_t a, int64_t b, const Centre& c,
                     uint8_t colour, uint16_t style) {
  constexpr int64_t kW = Screen::kWidth, kH = Screen::kHeight;
  thread_local std::vector<ArcPoint> arc;
  arc.clear();
  ellipse_arc(a, b, [&](int64_t x, int64_t y) {
    arc.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y)});
  });
  const auto begin = arc.begin(), end = arc.end();
  for (const int qx : {-1, 1}) {
    for (const int qy : {-1, 1}) {
      const int64_t cx = qx > 0 ? c.right : c.left;
      const int64_t cy = qy > 0 ? c.bottom : c.top;
      // Offsets that land on screen: cx + qx * x in [0, kW), likewise y.
      const int64_t x_lo = qx > 0 ? -cx : cx - (kW - 1);
      const int64_t x_hi = qx > 0 ? kW - 1 - cx : cx;
      const int64_t y_lo = qy > 0 ? -cy : cy - (kH - 1);
      const int64_t y_hi = qy > 0 ? kH - 1 - cy : cy;
      // x rises and y falls along the arc.
      const auto first = std::max(
          std::partition_point(begin, end, [&](const ArcPoint& p) { return p.x < x_lo; }),
          std::partition_point(begin, end, [&](const ArcPoint& p) { return p.y > y_hi; }));
      const auto last = std::min(
          std::partition_point(begin, end, [&](const ArcPoint& p) { return p.x <= x_hi; }),
          std::partition_point(begin, end, [&](const ArcPoint& p) { return p.y >= y_lo; }));
      uint8_t* const centre = s.pixels.data() + cy * kW + cx;
      for (auto it = first; it < last; ++it) {
        if (style_bit(style, it - begin))
          centre[qy * int64_t{it->y} * kW + qx * int64_t{it->x}] = colour;
      }
    }
  }
}

void filled(Screen& s, int64_t a, int64_t b, const Centre& c, uint8_t colour,
            const FillMask& fill) {
  const auto span = [&](int64_t x, int64_t y) {
    const auto left = static_cast<int>(c.left - x), right = static_cast<int>(c.right + x);
    raster_detail::fill_span(s, static_cast<int>(c.top - y), left, right, colour, fill);
    if (c.bottom + y != c.top - y)
      raster_detail::fill_span(s, static_cast<int>(c.bottom + y), left, right, colour, fill);
  };
  // Each row's span reaches the arc's last (outermost) point on that row.
  int64_t row = b, reach = 0;
  ellipse_arc(a, b, [&](int64_t x, int64_t y) {
    if (y != row) {
      span(reach, row);
      row = y;
    }
    reach = x;
  });
  span(reach, row);
}

// The box of the ellipse between two corners, and its arc's centres.
struct EllipseBox {
  int64_t a, b;
  Centre c;
};
EllipseBox ellipse_box(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  const int64_t a = (right - left) / 2, b = (bottom - top) / 2;
  return {a, b, {left + a, right - a, top + b, bottom - b}};
}

}  // namespace

void stamp_ellipse_tiles(Screen::Tiles::Stamper& stamp, int left, int top, int right,
                         int bottom) {
  const EllipseBox box = ellipse_box(left, top, right, bottom);
  const Centre& c = box.c;  // a plain name: lambdas below use it
  const bool visible =
      left >= 0 && right < Screen::kWidth && top >= 0 && bottom < Screen::kHeight;
  // The points of the arc a few at a time: consecutive points differ by at
  // most a pixel each way, so a chunk's box reaches at most two tiles each
  // way, and the tiles of its corners hold it. Mirrored into the four
  // quadrants; a box partly off the screen is cut to it.
  constexpr int64_t kChunk = Screen::Tiles::kTile;
  const auto stamp_chunk = [&](int64_t xa, int64_t ya, int64_t xb, int64_t yb) {
    for (const auto& [cx, qx] : {std::pair{c.left, -1}, std::pair{c.right, 1}}) {
      for (const auto& [cy, qy] : {std::pair{c.top, -1}, std::pair{c.bottom, 1}}) {
        if (visible) {
          for (const int64_t x : {cx + qx * xa, cx + qx * xb})
            for (const int64_t y : {cy + qy * ya, cy + qy * yb}) stamp.pixel(x, y);
        } else {
          stamp.box(cx + qx * xa, cy + qy * ya, cx + qx * xb, cy + qy * yb);
        }
      }
    }
  };
  int64_t j = 0, chunk_x = 0, chunk_y = 0, last_x = 0, last_y = 0;
  ellipse_arc(box.a, box.b, [&](int64_t x, int64_t y) {
    if (j % kChunk == 0) {
      chunk_x = x;
      chunk_y = y;
    } else if (j % kChunk == kChunk - 1) {
      stamp_chunk(chunk_x, chunk_y, x, y);
    }
    last_x = x;
    last_y = y;
    ++j;
  });
  if (j % kChunk != 0) stamp_chunk(chunk_x, chunk_y, last_x, last_y);
}

void raster_ellipse(Screen& s, int x0, int y0, int x1, int y1, bool fill_it,
                    uint8_t colour, uint16_t style, const FillMask& fill) {
  const int64_t left = std::min(x0, x1), right = std::max(x0, x1);
  const int64_t top = std::min(y0, y1), bottom = std::max(y0, y1);
  if (left == right || top == bottom) return;
  if (right < 0 || left >= Screen::kWidth || bottom < 0 || top >= Screen::kHeight)
    return;
  const auto [a, b, c] = ellipse_box(left, top, right, bottom);
  if (fill_it) {
    // Its box once: the figure fills most of it.
    s.tiles.stamper().box(left, top, right, bottom);
    filled(s, a, b, c, colour, fill);
    return;
  }
  if (style == 0) return;
  s.outlines.add({true, static_cast<int32_t>(left), static_cast<int32_t>(top),
                  static_cast<int32_t>(right), static_cast<int32_t>(bottom)});
  if (left >= 0 && right < Screen::kWidth && top >= 0 && bottom < Screen::kHeight) {
    outline_visible(s, a, b, c, colour, style);
  } else {
    outline_clipped(s, a, b, c, colour, style);
  }
}

}  // namespace ml
