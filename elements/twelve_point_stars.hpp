#pragma once
// E60-E67: twelve-cornered figures with the stars' sweep. Every corner comes
// from a table indexed by half the radius; the lagging stars have tables of
// their own whose corners wait at the centre or on an axis.
#include <array>
#include <cstdint>
#include <span>

#include "elements/element_context.hpp"
#include "elements/star_sweep.hpp"
#include "elements/twelve_point_tables.hpp"

namespace ml {

struct TwelvePointMember {
  StarFigure figure;
  std::span<const CornerPair> table;  // indexed by r / 2
  StarMotion motion;
};

inline constexpr std::array<TwelvePointMember, 8> kTwelvePointMembers = {{
    {StarFigure::axis_corner, kThirtyDegreeTable, {238, 4, 25}},
    {StarFigure::axis_corner, kE61Table, {238, 4, 50}},
    {StarFigure::flat_side, kFifteenDegreeTable, {238, 4, 75}},
    {StarFigure::flat_side, kE63Table, {238, 4, 100}},
    {StarFigure::axis_corner, kThirtyDegreeTable, {178, 2, 15}},
    {StarFigure::axis_corner, kE65Table, {178, 2, 45}},
    {StarFigure::flat_side, kFifteenDegreeTable, {178, 2, 75}},
    {StarFigure::flat_side, kE67Table, {178, 2, 105}},
}};

struct TwelvePointStarsState {
  std::array<StarSweep, 8> sweep{};
  std::array<int16_t, 8> inset{};  // v, from the latest restart
};

// Members E60-E67; catalogue index cat_e(60) + member.
void twelve_point_stars_randomise(TwelvePointStarsState& s, ElementContext& ctx);
void twelve_point_stars_step(TwelvePointStarsState& s, int member, ElementContext& ctx);

}  // namespace ml
