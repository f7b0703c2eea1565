#pragma once
// E9-E16: pairs of concentric diamonds sweeping in to the centre and out
// again, two sizes a frame, with a new colour at the wrap and at the centre.
#include <array>
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

// Bound B of each member: the counter wraps from B to -B. All are even.
inline constexpr std::array<int16_t, 8> kDiamondBounds = {
    234, 214, 194, 174, 154, 134, 114, 94,
};

struct DiamondsState {
  std::array<int16_t, 8> phase{};  // even between frames
};

// The diamond of size s, corners on the axes; size 0 is the centre pixel.
void draw_diamond(Gfx& g, int16_t s);

// Members E9-E16; catalogue index cat_e(9) + member.
void diamonds_randomise(DiamondsState& s, ElementContext& ctx);
void diamonds_step(DiamondsState& s, int member, ElementContext& ctx);

}  // namespace ml
