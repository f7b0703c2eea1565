#include "elements/spiral_stars.hpp"

#include "elements/line_figures.hpp"
#include "elements/spiral_tables.hpp"

namespace ml {

namespace {
// A walk turns inwards on the first point with a coordinate this far out.
constexpr int16_t kSpiralEdge = 238;

// The square whose corners are (a, b) turned by 0, 90, 180 and 270 degrees.
void draw_square(Gfx& g, int16_t a, int16_t b) {
  g.gfx_move_to(a, b);
  g.gfx_line_to(neg(b), a);
  g.gfx_line_to(neg(a), neg(b));
  g.gfx_line_to(b, neg(a));
  g.gfx_line_to(a, b);
}

// The first square mirrored across the diagonal: the square at (b, a).
void draw_mirror_square(Gfx& g, int16_t a, int16_t b) { draw_square(g, b, a); }

void draw_star(Gfx& g, int16_t a, int16_t b) {
  draw_square(g, a, b);
  draw_mirror_square(g, a, b);
}

void draw_spokes(Gfx& g, int16_t a, int16_t b) {
  draw_line(g, a, b, neg(a), neg(b));
  draw_line(g, neg(a), b, a, neg(b));
  draw_line(g, b, a, neg(b), neg(a));
  draw_line(g, neg(b), a, b, neg(a));
}

// Turns on the point just read: inwards at the edge, outwards at the centre.
void turn(SpiralWalk& w, int16_t a, int16_t b) {
  if (a >= kSpiralEdge || b >= kSpiralEdge) w.outwards = 0;
  if (a == 0 && b == 0) w.outwards = 1;
}

// X4: the square on the way out, its mirror image on the way back.
void spiral_square(SpiralWalk& w, Gfx& g) {
  int16_t a = 0, b = 0;
  if (w.outwards == 1) {
    w.index = static_cast<int16_t>(w.index + 2);
    a = kSpiralTable[w.index];
    b = kSpiralTable[w.index + 1];
    draw_square(g, a, b);
  }
  if (w.outwards == 0) {
    w.index = static_cast<int16_t>(w.index - 2);
    a = kSpiralTable[w.index];
    b = kSpiralTable[w.index + 1];
    draw_mirror_square(g, a, b);
  }
  turn(w, a, b);
}

// X5: both squares every frame, drawn after the turn test.
void spiral_star(SpiralWalk& w, Gfx& g) {
  if (w.outwards == 0) w.index = static_cast<int16_t>(w.index - 2);
  if (w.outwards == 1) w.index = static_cast<int16_t>(w.index + 2);
  const int16_t a = kSpiralTable[w.index];
  const int16_t b = kSpiralTable[w.index + 1];
  turn(w, a, b);
  draw_star(g, a, b);
}

// X6 (spokes) and X7 (star): one degree further round every frame.
void circle_figure(int16_t& i, bool spokes, Gfx& g) {
  const int16_t a = kCircleTable[i];
  const int16_t b = kCircleTable[i + 1];
  if (spokes)
    draw_spokes(g, a, b);
  else
    draw_star(g, a, b);
  i = static_cast<int16_t>(i + 2);
  if (i == static_cast<int16_t>(kCircleTable.size())) i = 0;
}
}  // namespace

void spiral_stars_randomise(SpiralStarsState& s, ElementContext&) {
  for (SpiralWalk& w : s.spiral) w = SpiralWalk{0, 1};
}

void spiral_stars_step(SpiralStarsState& s, int member, ElementContext& ctx) {
  Gfx& g = ctx.gfx;
  g.gfx_set_color(ctx.pattern.next_colour());
  switch (member) {
    case 0:
      return spiral_square(s.spiral[0], g);
    case 1:
      return spiral_star(s.spiral[1], g);
    default:
      return circle_figure(s.circle_index[member - 2], member == 2, g);
  }
}

}  // namespace ml
