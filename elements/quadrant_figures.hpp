#pragma once
// E39-E43: figures drawn in the four quadrant squares, the squares of side
// 238 between the centre and the points (+-238, +-238). Each moves one
// position by 1 a frame, rests at one point of its cycle and, with colour
// cycling, takes a new colour at the end of the rest and at its wrap or turn.
#include <array>
#include <cstdint>

#include "elements/element_context.hpp"

namespace ml {

struct QuadrantMember {
  uint8_t threshold;  // pause threshold; the counter grows by 4 a resting frame
  int16_t start;      // start-up position
};

// E39 turning bars, E40 diamonds, E41 squares, E42 grid lines, E43 inscribed
// lines.
inline constexpr std::array<QuadrantMember, 5> kQuadrantMembers = {{
    {20, -119}, {45, 0}, {70, 0}, {115, 0}, {125, 0},
}};

struct QuadrantFiguresState {
  std::array<int16_t, 5> position{};  // p, between -119 and 119
  std::array<uint8_t, 5> pause{};
  uint8_t direction = 0;  // E43 only: 1 forward, 0 back
  bool operator==(const QuadrantFiguresState&) const = default;
};

// Members E39-E43; catalogue index cat_e(39) + member.
void quadrant_figures_randomise(QuadrantFiguresState& s, ElementContext& ctx);
void quadrant_figures_step(QuadrantFiguresState& s, int member, ElementContext& ctx);

}  // namespace ml
