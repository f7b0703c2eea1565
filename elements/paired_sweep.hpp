#pragma once
// The sweep the diamonds and the squares share: two figures a frame, one
// size apart, so that a member of bound B draws every size from -B to B - 1
// in B frames. The counter is even between frames, and both turn tests come
// after the second increment.
#include <array>
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

using MemberValues = std::array<int16_t, 8>;
using FigureFn = void (*)(Gfx& g, int16_t size);

// Start-up: member i (catalogue index first_cat + i) starts at random(B)
// forced even, then takes its start colour.
void paired_sweep_randomise(MemberValues& phase, const MemberValues& bounds, int first_cat,
                            ElementContext& ctx);
// One frame of the element at catalogue index `cat` with counter `p`.
void paired_sweep_step(int16_t& p, int16_t bound, int cat, FigureFn draw,
                       ElementContext& ctx);

}  // namespace ml
