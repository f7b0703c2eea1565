#include "elements/random_points.hpp"

#include "elements/line_figures.hpp"
#include "elements/random_point_table.hpp"

namespace ml {

namespace {
struct TablePoint {
  int16_t x, y;
};

// x at the cursor, y after it; the cursor may be odd.
TablePoint read_point(PatternState& p) {
  const TablePoint pt{kRandomPointTable[p.point_cursor], kRandomPointTable[p.point_cursor + 1]};
  p.point_cursor = static_cast<int16_t>(p.point_cursor + 2);
  return pt;
}

// Two lines through the centre to the point and its mirror images.
void draw_cross(Gfx& g, TablePoint p) {
  draw_line(g, p.x, p.y, neg(p.x), neg(p.y));
  draw_line(g, neg(p.x), p.y, p.x, neg(p.y));
}

// The point mirrored into all four quadrants.
void draw_pixels(Gfx& g, TablePoint p) {
  g.gfx_set_pixel(p.x, p.y);
  g.gfx_set_pixel(neg(p.x), neg(p.y));
  g.gfx_set_pixel(neg(p.x), p.y);
  g.gfx_set_pixel(p.x, neg(p.y));
}

constexpr int kParts[2] = {4, 64};  // crosses of X1, points of X2

// A step begins below the limit, so its last read stays inside the table.
static_assert(kPointCursorLimit - 1 + 2 * kParts[1] <= static_cast<int>(kRandomPointCount));
}  // namespace

// The point cursor's start value is drawn with the other shared cursors.
void random_points_randomise(RandomPointsState&, ElementContext&) {}

void random_points_step(RandomPointsState&, int member, ElementContext& ctx) {
  for (int part = 0; part < kParts[member]; ++part) {
    ctx.gfx.gfx_set_color(ctx.pattern.next_colour());
    const TablePoint p = read_point(ctx.pattern);
    if (member == 0)
      draw_cross(ctx.gfx, p);
    else
      draw_pixels(ctx.gfx, p);
  }
  // Tested only once the step has read all its points in one run.
  if (ctx.pattern.point_cursor >= kPointCursorLimit)
    ctx.pattern.point_cursor = ctx.random.below(kPointCursorRestart);
}

}  // namespace ml
