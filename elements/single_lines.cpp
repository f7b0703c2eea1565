/*
 * Steps six line figures, each moving a position by 2 a frame and jumping or turning at +-238. The
 * tests compare for equality, so positions must stay even. Five figures rest by returning before
 * they set a colour or draw. Randomise must come first, as the first figure draws nothing at stage
 * 0.
 */
#include "elements/single_lines.hpp"

#include "elements/line_figures.hpp"
#include "elements/rest.hpp"

namespace ml {

namespace {

constexpr int kEdge = 238;  // half-size of the framing square

int16_t add(int16_t v, int d) { return static_cast<int16_t>(v + d); }

void set_colour(int cat, ElementContext& ctx) { ctx.gfx.gfx_set_color(ctx.rec(cat).colour); }

// Stage 2 starts in the very frame in which stage 1 reaches the full size,
// so that frame draws the diamond and the first corner segments.
void sliding_diamond_step(SlidingDiamondState& e, int cat, ElementContext& ctx) {
  if (e.stage == 1) {
    // Met only on the shrinking half. Against threshold 30 the counter gives seven blank frames (4
    // to 28); the eighth reaches 32 and goes on to a = 0.
    if (e.a == -2) {
      if (!rest_ends(e.pause, kSingleLineThresholds[0])) return;
      ctx.renew_colour(cat);
    }
    e.a = add(e.a, 2);
    if (e.a == kEdge) e.stage = 2;
    set_colour(cat, ctx);
    const int a = e.a;
    draw_outline(ctx.gfx, {{a, 0}, {0, a}, {-a, 0}, {0, -a}});
  }
  if (e.stage == 2) {
    e.b = add(e.b, 2);
    // Entering with b = 0 has already made it 2, so this holds only on the way back, when the
    // segments form the full diamond that stage 1 then shrinks.
    if (e.b == 0) e.stage = 1;
    if (e.b == kEdge) {
      // Both change sign together, so the segments shrink to points in the corners; changing b
      // alone would draw full diagonals.
      e.a = e.b = -kEdge;
      ctx.renew_colour(cat);
    }
    set_colour(cat, ctx);
    const int a = e.a, b = e.b;
    draw_segment(ctx.gfx, {a, b}, {b, a});
    draw_segment(ctx.gfx, {-b, a}, {-a, b});
    draw_segment(ctx.gfx, {-a, -b}, {-b, -a});
    draw_segment(ctx.gfx, {b, -a}, {a, -b});
  }
}

void swinging_lines_step(SwingingLinesState& e, int cat, ElementContext& ctx) {
  // Here the lines are points in the corners, at 238 the diagonals. s stays put until the 14th
  // resting frame counts 56 against 55.
  if (e.s == -kEdge) {
    if (!rest_ends(e.pause, kSingleLineThresholds[1])) return;
    e.direction = 1;
    ctx.renew_colour(cat);
  }
  if (e.s == kEdge) {
    e.direction = 0;
    ctx.renew_colour(cat);
  }
  set_colour(cat, ctx);
  const int s = e.s;
  draw_segment(ctx.gfx, {s, kEdge}, {-kEdge, -s});
  draw_segment(ctx.gfx, {-s, -kEdge}, {kEdge, s});
  draw_segment(ctx.gfx, {-s, kEdge}, {kEdge, -s});
  draw_segment(ctx.gfx, {s, -kEdge}, {-kEdge, s});
  if (e.direction == 1) e.s = add(e.s, 2);
  if (e.direction == 0) e.s = add(e.s, -2);
}

// The outward half adds before the test for the centre and the inward half
// after it, so the lines stop at the centre once a cycle and not at start.
void axis_lines_step(AxisLinesState& e, int cat, ElementContext& ctx) {
  if (e.outward == 1) e.s = add(e.s, 2);
  // During the rest outward is still 0, so s stays at 0. The 20th frame reaches 80 and draws the
  // centre; the next adds 2 before this test, so no second rest follows.
  if (e.s == 0) {
    if (!rest_ends(e.pause, kSingleLineThresholds[2])) return;
    e.outward = 1;
    ctx.renew_colour(cat);
  }
  if (e.outward == 0) e.s = add(e.s, 2);
  if (e.s == kEdge) {
    // Cleared after the inward addition, so this frame still draws at full size.
    e.outward = 0;
    e.s = -kEdge;
    ctx.renew_colour(cat);
  }
  set_colour(cat, ctx);
  const int s = e.s;
  draw_segment(ctx.gfx, {kEdge, s}, {-kEdge, s});
  draw_segment(ctx.gfx, {-kEdge, -s}, {kEdge, -s});
  draw_segment(ctx.gfx, {s, kEdge}, {s, -kEdge});
  draw_segment(ctx.gfx, {-s, -kEdge}, {-s, kEdge});
}

// E20 (member 3) draws a square, E21 (member 4) a diamond.
void outline_step(OutlineState& e, int member, int cat, ElementContext& ctx) {
  // s and -s draw the same outline: -238 to -2 shrinks it, 0 to 236 grows it.
  if (e.s == -2) {
    if (!rest_ends(e.pause, kSingleLineThresholds[member])) return;
    ctx.renew_colour(cat);
  }
  e.s = add(e.s, 2);
  if (e.s == kEdge) {
    e.s = -kEdge;
    ctx.renew_colour(cat);
  }
  set_colour(cat, ctx);
  const int s = e.s;
  if (member == 3)
    draw_outline(ctx.gfx, {{s, s}, {s, -s}, {-s, -s}, {-s, s}});
  else
    draw_outline(ctx.gfx, {{s, 0}, {0, -s}, {-s, 0}, {0, s}});
}

// The colour is renewed after drawing: a new colour shows from the next frame.
void fan_step(int16_t& fan, int cat, ElementContext& ctx) {
  set_colour(cat, ctx);
  const int s = fan;
  draw_segment(ctx.gfx, {kEdge, 0}, {-kEdge, s});
  draw_segment(ctx.gfx, {0, kEdge}, {s, -kEdge});
  draw_segment(ctx.gfx, {-kEdge, 0}, {kEdge, s});
  draw_segment(ctx.gfx, {0, -kEdge}, {s, kEdge});
  draw_segment(ctx.gfx, {kEdge, 0}, {-kEdge, -s});
  draw_segment(ctx.gfx, {0, kEdge}, {-s, -kEdge});
  draw_segment(ctx.gfx, {-kEdge, 0}, {kEdge, -s});
  draw_segment(ctx.gfx, {0, -kEdge}, {-s, kEdge});
  fan = add(fan, 2);
  if (fan == 0) ctx.renew_colour(cat);
  // s and -s give the same eight lines, so the jump doesn't show.
  if (fan == kEdge) {
    fan = -kEdge;
    ctx.renew_colour(cat);
  }
}

}  // namespace

void single_lines_randomise(SingleLinesState& s, ElementContext& ctx) {
  const int first = cat_e(17);
  s.sliding_diamond = {.stage = 1, .a = 0, .b = 0, .pause = 0};
  ctx.take_start_colour(first);
  s.swinging_lines = {.s = 0, .direction = 1, .pause = 0};
  ctx.take_start_colour(first + 1);
  s.axis_lines = {.s = 0, .outward = 1, .pause = 0};
  ctx.take_start_colour(first + 2);
  for (int i = 0; i < 2; ++i) {
    // below(238) gives 0 to 237; an even start lets s meet 238 and -2 exactly.
    s.outline[i] = {.s = force_even(ctx.random.below(kEdge)), .pause = 0};
    ctx.take_start_colour(first + 3 + i);
  }
  s.fan = -kEdge;
  ctx.take_start_colour(first + 5);
}

void single_lines_step(SingleLinesState& s, int member, ElementContext& ctx) {
  const int cat = cat_e(17) + member;
  switch (member) {
    case 0: return sliding_diamond_step(s.sliding_diamond, cat, ctx);
    case 1: return swinging_lines_step(s.swinging_lines, cat, ctx);
    case 2: return axis_lines_step(s.axis_lines, cat, ctx);
    case 3:
    case 4: return outline_step(s.outline[member - 3], member, cat, ctx);
    default: return fan_step(s.fan, cat, ctx);
  }
}

}  // namespace ml
