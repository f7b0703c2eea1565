// Lines: one pixel per step i = 0 ... n along the major (longer) axis; the
// minor coordinate after i steps is k(i) = floor((2 i m + n) / 2n), the
// nearest integer to i m / n with halves rounded away from the start
// (m, n = minor and major extent). The Bresenham error term tracks the
// remainder of that division.
//
// Clipping works on step indices: the on-screen steps of the major axis
// form one interval, and so, k(i) being monotonic, do those of the minor
// axis; both are solved from the same formula. The loop then starts at the
// first visible step with the error term and style phase it would have had
// there, and runs without bounds checks to the last visible one.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "gfx/raster.hpp"
#include "gfx/raster_stamps.hpp"

namespace ml {

namespace {

int64_t floor_div(int64_t a, int64_t b) {  // b > 0
  const int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
int64_t ceil_div(int64_t a, int64_t b) { return -floor_div(-a, b); }

struct Steps {
  int64_t first, last;  // inclusive; empty when first > last
};

struct VisibleSteps {
  int sx, sy;         // the directions of x and y
  bool x_major;       // x is the longer axis
  int64_t n, m;       // the major and minor extents
  int64_t first, last;  // the steps on the screen, inclusive
  int64_t k;          // the minor offset at step `first`
};

// The steps i in [0, n] at which start + dir * i lies in [0, size).
Steps axis_steps(int64_t start, int dir, int64_t n, int64_t size) {
  const int64_t lo = dir > 0 ? -start : start - (size - 1);
  const int64_t hi = dir > 0 ? size - 1 - start : start;
  return {std::max<int64_t>(lo, 0), std::min(hi, n)};
}

template <bool kSolid>
void run(uint8_t* pixels, ptrdiff_t at, ptrdiff_t major_step,
         ptrdiff_t minor_step, int64_t count, int64_t e, int64_t up,
         int64_t down, uint8_t colour, uint16_t style) {
  for (; count > 0; --count) {
    if constexpr (kSolid) {
      pixels[at] = colour;
    } else {
      if (style & 0x8000u) pixels[at] = colour;
      style = std::rotl(style, 1);
    }
    at += major_step;
    e += up;
    if (e >= 0) {
      e -= down;
      at += minor_step;
    }
  }
}

// The steps of the line from (x0, y0) to (x1, y1) that land on the screen;
// false when none do.
[[gnu::always_inline]] inline bool visible_steps(int x0, int y0, int x1, int y1,
                                              VisibleSteps& out) {
  const int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool x_major = adx >= ady;
  const int64_t n = x_major ? adx : ady, m = x_major ? ady : adx;
  constexpr int64_t kW = Screen::kWidth, kH = Screen::kHeight;

  Steps steps{0, n};
  int64_t k = 0;  // minor offset at the first painted step
  const auto on_screen = [](int64_t px, int64_t py) {
    return px >= 0 && px < kW && py >= 0 && py < kH;
  };
  if (!on_screen(x0, y0) || !on_screen(x1, y1)) {
    steps = x_major ? axis_steps(x0, sx, n, kW) : axis_steps(y0, sy, n, kH);
    const Steps minor =
        x_major ? axis_steps(y0, sy, m, kH) : axis_steps(x0, sx, m, kW);
    if (steps.first > steps.last || minor.first > minor.last) return false;
    if (m > 0) {
      // k(i) >= K  <=>  i >= (2nK - n) / 2m;  k(i) <= K  <=>  i < (2n(K+1) - n) / 2m.
      steps.first = std::max(steps.first, ceil_div(2 * n * minor.first - n, 2 * m));
      steps.last = std::min(steps.last, ceil_div(2 * n * (minor.last + 1) - n, 2 * m) - 1);
      if (steps.first > steps.last) return false;
      k = floor_div(2 * steps.first * m + n, 2 * n);
    }
  }
  out = {sx, sy, x_major, n, m, steps.first, steps.last, k};
  return true;
}

// Stamps the tiles under the visible steps of a line from (x0, y0). The steps are
// taken a tile of the major axis at a time: within one, the minor offset
// moves at most a tile's width, so the tiles at its two ends (the second
// found from the next tile's first step) hold every pixel; the offset is
// carried from tile to tile as the error term carries it, so nothing is
// divided and nothing branches per tile.
void stamp_steps(Screen::Tiles::Stamper& stamp, int64_t x0, int64_t y0, const VisibleSteps& v) {
  constexpr int64_t kTile = Screen::Tiles::kTile;
  // Plain names, not bindings: lambdas below use them.
  const int sx = v.sx, sy = v.sy;
  const bool x_major = v.x_major;
  const int64_t n = v.n, m = v.m, first = v.first, last = v.last;
  int64_t k = v.k;
  const auto mark = [&](int64_t major, int64_t minor) {
    if (x_major) {
      stamp.pixel(major, minor);
    } else {
      stamp.pixel(minor, major);
    }
  };
  if (n == 0) {  // a line of one pixel
    mark(x_major ? x0 : y0, x_major ? y0 : x0);
    return;
  }
  const int64_t p0 = x_major ? x0 : y0, q0 = x_major ? y0 : x0;
  const int64_t sp = x_major ? sx : sy, sq = x_major ? sy : sx;
  const int64_t q_max = (x_major ? Screen::kHeight : Screen::kWidth) - 1;
  const int64_t two_n = 2 * n;
  // k(i) = floor((2 i m + n) / 2n), here at the first step of the next tile.
  const int64_t p = p0 + sp * first;
  int64_t next = first + (sp > 0 ? kTile - p % kTile : p % kTile + 1);
  int64_t k_next = (2 * next * m + n) / two_n;
  int64_t rem = (2 * next * m + n) % two_n;
  const int64_t dk = 2 * kTile * m / two_n, drem = 2 * kTile * m % two_n;
  for (int64_t i = first;;) {
    const int64_t major = p0 + sp * i;
    mark(major, q0 + sq * k);
    mark(major, std::clamp<int64_t>(q0 + sq * k_next, 0, q_max));
    if (next > last) return;
    i = next;
    k = k_next;
    next += kTile;
    rem += drem;
    const int64_t carry = rem >= two_n;
    rem -= carry * two_n;
    k_next += dk + carry;
  }
}

}  // namespace

void stamp_line_tiles(Screen::Tiles::Stamper& stamp, int x0, int y0, int x1, int y1) {
  VisibleSteps v;
  if (visible_steps(x0, y0, x1, y1, v)) stamp_steps(stamp, x0, y0, v);
}

void raster_line(Screen& s, int x0, int y0, int x1, int y1, uint8_t colour,
                 uint16_t style) {
  if (style == 0) return;
  VisibleSteps v;
  if (!visible_steps(x0, y0, x1, y1, v)) return;
  const auto [sx, sy, x_major, n, m, first, last, k] = v;
  constexpr int64_t kW = Screen::kWidth;
  const Steps steps{first, last};

  const int64_t i = steps.first;
  const int64_t x = x0 + sx * (x_major ? i : k);
  const int64_t y = y0 + sy * (x_major ? k : i);
  const auto at = static_cast<ptrdiff_t>(y * kW + x);
  const int64_t count = steps.last - i + 1;
  uint8_t* pixels = s.pixels.data();

  s.outlines.add({false, x0, y0, x1, y1});
  if (m == 0 && x_major && style == 0xFFFF) {  // horizontal run
    const ptrdiff_t left = sx > 0 ? at : at - static_cast<ptrdiff_t>(count - 1);
    std::fill(pixels + left, pixels + left + count, colour);
    return;
  }
  // Error term after step i, less 2n: negative until the minor step is due.
  const int64_t e = (2 * i * m + n) - 2 * n * k - 2 * n;
  const ptrdiff_t step_x = sx, step_y = sy * static_cast<ptrdiff_t>(kW);
  const ptrdiff_t major_step = x_major ? step_x : step_y;
  const ptrdiff_t minor_step = x_major ? step_y : step_x;
  if (style == 0xFFFF && (m == 0 || m == n)) {  // vertical or diagonal
    const ptrdiff_t step = m == 0 ? major_step : major_step + minor_step;
    ptrdiff_t p = at;
    for (int64_t left = count; left > 0; --left, p += step) pixels[p] = colour;
  } else if (style == 0xFFFF) {
    run<true>(pixels, at, major_step, minor_step, count, e, 2 * m, 2 * n, colour, style);
  } else {
    const auto phase = std::rotl(style, static_cast<int>(i & 15));
    run<false>(pixels, at, major_step, minor_step, count, e, 2 * m, 2 * n, colour, phase);
  }
}

}  // namespace ml
