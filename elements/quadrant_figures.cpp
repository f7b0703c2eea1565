#include "elements/quadrant_figures.hpp"

#include "elements/line_figures.hpp"
#include "elements/rest.hpp"

namespace ml {

namespace {

constexpr int kM = 119;  // distance of a quadrant centre from both axes
constexpr int kS = 238;  // side of a quadrant square

// A coordinate of a figure: base + k * p.
struct Term {
  int16_t base;
  int8_t k;
  constexpr int at(int p) const { return base + k * p; }
};
constexpr Term fixed(int base) { return {static_cast<int16_t>(base), 0}; }
constexpr Term plus_p(int base) { return {static_cast<int16_t>(base), 1}; }
constexpr Term minus_p(int base) { return {static_cast<int16_t>(base), -1}; }

struct Segment {
  Term x1, y1, x2, y2;
};

// E39: four bars through every quadrant centre, turning as p runs.
constexpr std::array<Segment, 16> kBarSegments = {{
    {plus_p(kM), fixed(kS), minus_p(kM), fixed(0)},
    {minus_p(kM), fixed(kS), plus_p(kM), fixed(0)},
    {fixed(kS), plus_p(kM), fixed(0), minus_p(kM)},
    {fixed(0), plus_p(kM), fixed(kS), minus_p(kM)},
    {plus_p(-kM), fixed(kS), minus_p(-kM), fixed(0)},
    {minus_p(-kM), fixed(kS), plus_p(-kM), fixed(0)},
    {fixed(0), plus_p(kM), fixed(-kS), minus_p(kM)},
    {fixed(-kS), plus_p(kM), fixed(0), minus_p(kM)},
    {plus_p(-kM), fixed(0), minus_p(-kM), fixed(-kS)},
    {minus_p(-kM), fixed(0), plus_p(-kM), fixed(-kS)},
    {fixed(0), plus_p(-kM), fixed(-kS), minus_p(-kM)},
    {fixed(-kS), plus_p(-kM), fixed(0), minus_p(-kM)},
    {plus_p(kM), fixed(0), minus_p(kM), fixed(-kS)},
    {minus_p(kM), fixed(0), plus_p(kM), fixed(-kS)},
    {fixed(kS), plus_p(-kM), fixed(0), minus_p(-kM)},
    {fixed(0), plus_p(-kM), fixed(kS), minus_p(-kM)},
}};

// E42: four horizontal and four vertical lines across the whole square.
constexpr std::array<Segment, 8> kGridSegments = {{
    {fixed(kS), plus_p(kM), fixed(-kS), plus_p(kM)},
    {fixed(-kS), minus_p(kM), fixed(kS), minus_p(kM)},
    {fixed(kS), plus_p(-kM), fixed(-kS), plus_p(-kM)},
    {fixed(-kS), minus_p(-kM), fixed(kS), minus_p(-kM)},
    {plus_p(kM), fixed(kS), plus_p(kM), fixed(-kS)},
    {minus_p(kM), fixed(-kS), minus_p(kM), fixed(kS)},
    {plus_p(-kM), fixed(kS), plus_p(-kM), fixed(-kS)},
    {minus_p(-kM), fixed(-kS), minus_p(-kM), fixed(kS)},
}};

// E43: in every quadrant four lines between points sliding along its edges;
// at p = 0 they join the midpoints of the sides into a diamond.
constexpr std::array<Segment, 16> kInscribedSegments = {{
    {plus_p(kM), fixed(kS), fixed(0), minus_p(kM)},
    {minus_p(kM), fixed(0), fixed(kS), plus_p(kM)},
    {minus_p(kM), fixed(kS), fixed(kS), minus_p(kM)},
    {plus_p(kM), fixed(0), fixed(0), plus_p(kM)},
    {plus_p(-kM), fixed(kS), fixed(-kS), minus_p(kM)},
    {minus_p(-kM), fixed(0), fixed(0), plus_p(kM)},
    {minus_p(-kM), fixed(kS), fixed(0), minus_p(kM)},
    {plus_p(-kM), fixed(0), fixed(-kS), plus_p(kM)},
    {plus_p(-kM), fixed(0), fixed(-kS), minus_p(-kM)},
    {minus_p(-kM), fixed(-kS), fixed(0), plus_p(-kM)},
    {minus_p(-kM), fixed(0), fixed(0), minus_p(-kM)},
    {plus_p(-kM), fixed(-kS), fixed(-kS), plus_p(-kM)},
    {plus_p(kM), fixed(0), fixed(0), minus_p(-kM)},
    {minus_p(kM), fixed(-kS), fixed(kS), plus_p(-kM)},
    {minus_p(kM), fixed(0), fixed(kS), minus_p(-kM)},
    {plus_p(kM), fixed(-kS), fixed(0), plus_p(-kM)},
}};

// Quadrant centres in drawing order.
constexpr std::array<Point, 4> kCentres = {{{kM, kM}, {-kM, kM}, {-kM, -kM}, {kM, -kM}}};

template <std::size_t N>
void draw_segments(Gfx& g, const std::array<Segment, N>& table, int p) {
  for (const Segment& s : table)
    draw_segment(g, {s.x1.at(p), s.y1.at(p)}, {s.x2.at(p), s.y2.at(p)});
}

// E40 (member 1) diamonds, E41 (member 2) squares, E42 (member 3) the grid.
void draw_centred_figure(Gfx& g, int member, int p) {
  if (member == 3) return draw_segments(g, kGridSegments, p);
  for (const auto [cx, cy] : kCentres) {
    if (member == 1)
      draw_outline(g, {{cx + p, cy}, {cx, cy + p}, {cx - p, cy}, {cx, cy - p}});
    else
      draw_outline(g, {{cx + p, cy + p}, {cx - p, cy + p}, {cx - p, cy - p}, {cx + p, cy - p}});
  }
}

void set_colour(int cat, ElementContext& ctx) { ctx.gfx.gfx_set_color(ctx.rec(cat).colour); }

// E39 rests at 119 and wraps straight to -119, so 119 is never drawn.
void bars_step(QuadrantFiguresState& s, int cat, ElementContext& ctx) {
  int16_t& p = s.position[0];
  if (p == kM) {
    if (!rest_ends(s.pause[0], kQuadrantMembers[0].threshold)) return;
    p = -kM;
    ctx.turn_colour(cat);
  }
  set_colour(cat, ctx);
  draw_segments(ctx.gfx, kBarSegments, p);
  ++p;
}

// E40-E42 rest at 0 and wrap once p has passed 119.
void centred_step(QuadrantFiguresState& s, int member, int cat, ElementContext& ctx) {
  int16_t& p = s.position[member];
  if (p == 0) {
    if (!rest_ends(s.pause[member], kQuadrantMembers[member].threshold)) return;
    ctx.turn_colour(cat);
  }
  if (p > kM) {
    p = -kM;
    ctx.turn_colour(cat);
  }
  set_colour(cat, ctx);
  draw_centred_figure(ctx.gfx, member, p);
  ++p;
}

// E43 runs forward and back, resting at -119 and turning at 119.
void inscribed_step(QuadrantFiguresState& s, int cat, ElementContext& ctx) {
  int16_t& p = s.position[4];
  if (p == -kM) {
    s.direction = 1;
    if (!rest_ends(s.pause[4], kQuadrantMembers[4].threshold)) return;
    ctx.turn_colour(cat);
  }
  if (p == kM) {
    s.direction = 0;
    ctx.turn_colour(cat);
  }
  set_colour(cat, ctx);
  draw_segments(ctx.gfx, kInscribedSegments, p);
  if (s.direction == 1) ++p;
  if (s.direction == 0) --p;
}

}  // namespace

void quadrant_figures_randomise(QuadrantFiguresState& s, ElementContext& ctx) {
  s.direction = 1;
  s.pause = {};
  for (int i = 0; i < 5; ++i) {
    s.position[i] = kQuadrantMembers[i].start;
    ctx.take_start_colour(cat_e(39) + i);
  }
}

void quadrant_figures_step(QuadrantFiguresState& s, int member, ElementContext& ctx) {
  const int cat = cat_e(39) + member;
  switch (member) {
    case 0: return bars_step(s, cat, ctx);
    case 4: return inscribed_step(s, cat, ctx);
    default: return centred_step(s, member, cat, ctx);
  }
}

}  // namespace ml
