#pragma once
// E1-E8: concentric circles sweeping in to the centre and out again, two
// pixels of radius a frame, with a new colour at the wrap and the middle.
#include <array>
#include <cstdint>

#include "elements/element_context.hpp"
#include "elements/phase_counter.hpp"

namespace ml {

inline constexpr std::array<PhaseMember, 8> kCircleMembers = {{
    {225, 1}, {204, 0}, {185, 1}, {164, 0},
    {145, 1}, {124, 0}, {105, 1}, {84, 0},
}};

struct CirclesState {
  std::array<int16_t, 8> phase{};
};

// Catalogue index of member i (0-7) is i + 1: E1-E8.
void circles_randomise(CirclesState& s, ElementContext& ctx);
void circles_step(CirclesState& s, int member, ElementContext& ctx);

}  // namespace ml
