#include "elements/sweep.hpp"

#include "elements/squares.hpp"

namespace ml {

namespace {
// Shrinks by one; past the centre the sweep ends and rests at full size.
bool shrink(SweepState& s, ElementContext& ctx) {
  --s.half_size;
  if (s.half_size != -1) return false;
  ctx.rec(0).active = 0;
  s.half_size = SweepState::kStartHalfSize;
  return true;
}
}  // namespace

void sweep_randomise(SweepState& s) { s.half_size = SweepState::kStartHalfSize; }

void sweep_start(SweepState& s, ElementContext& ctx) {
  ctx.rec(0).active = 1;
  s.half_size = SweepState::kStartHalfSize;
}

void sweep_step(SweepState& s, ElementContext& ctx) {
  ctx.gfx.gfx_set_color(0);
  draw_square(ctx.gfx, s.half_size);
  if (shrink(s, ctx)) return;
  draw_square(ctx.gfx, s.half_size);
  shrink(s, ctx);
}

}  // namespace ml
