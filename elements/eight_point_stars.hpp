#pragma once
// E31-E38: eight-cornered figures that grow from the centre to their bound,
// shrink back, rest and start again with a fresh inset. Fixed members draw
// regular octagons from a corner table; lagging members' inner corners
// follow the tips at a distance, opening a four-pointed star (or a diamond)
// into an octagon.
#include <array>
#include <cstdint>

#include "elements/eight_point_tables.hpp"
#include "elements/element_context.hpp"
#include "elements/star_sweep.hpp"

namespace ml {

enum class CornerKind : uint8_t { fixed, lagging };

struct EightPointMember {
  StarFigure figure;
  CornerKind kind;
  const OctagonTable* table;  // fixed: d = table[r] - v
  int16_t lag_threshold;      // lagging: nothing is drawn below this radius
  int16_t lag_step;           // lagging: d moves by this every frame drawn
  StarMotion motion;
};

inline constexpr std::array<EightPointMember, 8> kEightPointMembers = {{
    {StarFigure::axis_corner, CornerKind::fixed, &kDiagonalTable, 0, 0, {238, 4, 15}},
    {StarFigure::axis_corner, CornerKind::lagging, nullptr, 70, 2, {238, 4, 40}},
    {StarFigure::flat_side, CornerKind::fixed, &kSideTable, 0, 0, {238, 4, 65}},
    {StarFigure::flat_side, CornerKind::lagging, nullptr, 40, 1, {238, 4, 90}},
    {StarFigure::axis_corner, CornerKind::fixed, &kDiagonalTable, 0, 0, {178, 2, 5}},
    {StarFigure::axis_corner, CornerKind::lagging, nullptr, 52, 2, {178, 2, 35}},
    {StarFigure::flat_side, CornerKind::fixed, &kSideTable, 0, 0, {178, 2, 65}},
    {StarFigure::flat_side, CornerKind::lagging, nullptr, 30, 1, {178, 2, 95}},
}};

struct EightPointStarsState {
  std::array<StarSweep, 8> sweep{};
  std::array<int16_t, 8> inset{};   // v of the fixed members, from their latest restart
  std::array<int16_t, 8> offset{};  // d; only the lagging members carry it between frames
};

// Members E31-E38; catalogue index cat_e(31) + member.
void eight_point_stars_randomise(EightPointStarsState& s, ElementContext& ctx);
void eight_point_stars_step(EightPointStarsState& s, int member, ElementContext& ctx);

}  // namespace ml
