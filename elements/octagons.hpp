#pragma once
// E23-E30: concentric octagons sweeping like the circles, two pixels a
// frame, with a new colour at the wrap and at the middle point.
#include <array>
#include <cstdint>

#include "elements/element_context.hpp"
#include "elements/phase_counter.hpp"

namespace ml {

inline constexpr std::array<PhaseMember, 8> kOctagonMembers = {{
    {228, 0}, {209, 1}, {188, 0}, {169, 1},
    {148, 0}, {129, 1}, {108, 0}, {89, 1},
}};

struct OctagonsState {
  // Keeps the parity of its member's bound.
  std::array<int16_t, 8> phase{};
};

// Members E23-E30; catalogue index cat_e(23) + member.
void octagons_randomise(OctagonsState& s, ElementContext& ctx);
void octagons_step(OctagonsState& s, int member, ElementContext& ctx);

}  // namespace ml
