#pragma once
// The geometric state of every element, one record per family.
#include "elements/circles.hpp"
#include "elements/crossing_lines.hpp"
#include "elements/diamonds.hpp"
#include "elements/eight_point_stars.hpp"
#include "elements/octagons.hpp"
#include "elements/pattern_state.hpp"
#include "elements/quadrant_figures.hpp"
#include "elements/random_points.hpp"
#include "elements/rotating_lines.hpp"
#include "elements/single_lines.hpp"
#include "elements/sixteen_point_stars.hpp"
#include "elements/spiral_stars.hpp"
#include "elements/squares.hpp"
#include "elements/sweep.hpp"
#include "elements/twelve_point_stars.hpp"

namespace ml {

struct ElementStates {
  SweepState sweep;
  CirclesState circles;
  DiamondsState diamonds;
  SingleLinesState single_lines;
  RandomPointsState random_points;
  RotatingLinesState rotating_lines;
  SpiralStarsState spiral_stars;
  OctagonsState octagons;
  EightPointStarsState eight_point_stars;
  QuadrantFiguresState quadrant_figures;
  CrossingLinesState crossing_lines;
  SquaresState squares;
  TwelvePointStarsState twelve_point_stars;
  SixteenPointStarsState sixteen_point_stars;
};

// How every pattern and every auto run begins the stepped lines: E44 and
// X3 at their start positions, both steps at the default.
inline void restart_stepped_lines(PatternState& p, ElementStates& e) {
  p.e44_step = p.x3_step = PatternState::kDefaultStep;
  crossing_lines_reset_e44(e.crossing_lines);
  rotating_lines_reset_x3(e.rotating_lines);
}

}  // namespace ml
