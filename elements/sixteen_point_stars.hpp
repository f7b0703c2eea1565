#pragma once
// E68-E75: sixteen-cornered figures with the stars' sweep, drawn last of all.
// Their corners come from four-value tables indexed by half the radius;
// the lagging stars' tables hold one corner back.
#include <array>
#include <cstdint>
#include <span>

#include "elements/element_context.hpp"
#include "elements/sixteen_point_tables.hpp"
#include "elements/star_sweep.hpp"

namespace ml {

struct SixteenPointMember {
  StarFigure figure;
  std::span<const CornerQuad> table;  // indexed by r / 2
  StarMotion motion;
};

inline constexpr std::array<SixteenPointMember, 8> kSixteenPointMembers = {{
    {StarFigure::axis_corner, kTwentyTwoDegreeTable, {238, 4, 35}},
    {StarFigure::axis_corner, kE69Table, {238, 4, 60}},
    {StarFigure::flat_side, kElevenDegreeTable, {238, 4, 85}},
    {StarFigure::flat_side, kE71Table, {238, 4, 110}},
    {StarFigure::axis_corner, kTwentyTwoDegreeTable, {178, 2, 25}},
    {StarFigure::axis_corner, kE73Table, {178, 2, 55}},
    {StarFigure::flat_side, kElevenDegreeTable, {178, 2, 85}},
    {StarFigure::flat_side, kE75Table, {178, 2, 115}},
}};

struct SixteenPointStarsState {
  std::array<StarSweep, 8> sweep{};
  std::array<int16_t, 8> inset{};  // v, from the latest restart
};

// Members E68-E75; catalogue index cat_e(68) + member.
void sixteen_point_stars_randomise(SixteenPointStarsState& s, ElementContext& ctx);
void sixteen_point_stars_step(SixteenPointStarsState& s, int member, ElementContext& ctx);

}  // namespace ml
