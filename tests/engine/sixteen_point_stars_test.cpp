#include <gtest/gtest.h>

#include "elements/catalogue.hpp"
#include "elements/sixteen_point_stars.hpp"
#include "star_fixture.hpp"

namespace ml {
namespace {

constexpr int cat_of(int member) { return cat_e(68) + member; }
SixteenPointStarsState& state_of(test::ElementFixture& f) { return f.states.sixteen_point_stars; }

TEST(SixteenPointStars, CycleRestsThenSweepsOutAndIn) {
  const std::vector<test::CycleCase> cases = {
      {0, 238, 8, 0},  {1, 238, 14, 0}, {2, 238, 21, 0}, {3, 238, 27, 0},
      {4, 178, 12, 0}, {5, 178, 27, 0}, {6, 178, 42, 0}, {7, 178, 57, 0},
  };
  test::check_cycles(cat_of(0), cases, 18, state_of);
}

TEST(SixteenPointStars, FiguresFollowTheirTablesAndTheInset) {
  const std::vector<test::FigureCase> cases = {
      // The regular figure at the bound.
      {0, 238, 0,
       {{238, 0}, {220, 91}, {168, 168}, {91, 220}, {0, 238}, {-91, 220}, {-168, 168},
        {-220, 91}, {-238, 0}, {-220, -91}, {-168, -168}, {-91, -220}, {0, -238}, {91, -220},
        {168, -168}, {220, -91}}},
      // The flat side across the x axis runs from (238, -46) to (238, 46).
      {2, 238, 0,
       {{238, 46}, {202, 134}, {134, 202}, {46, 238}, {-46, 238}, {-134, 202}, {-202, 134},
        {-238, 46}, {-238, -46}, {-202, -134}, {-134, -202}, {-46, -238}, {46, -238},
        {134, -202}, {202, -134}, {238, -46}}},
      // At the centre: lines to (-v, 0) and (-v, -v) and their mirror images
      // for the axis-corner figures, to (-v, -v) and its mirrors for the flat.
      {4, 0, 2,
       {{-2, 0}, {0, 0}, {-2, -2}, {0, 0}, {0, -2}, {0, 0}, {2, -2}, {0, 0}, {2, 0}, {0, 0},
        {2, 2}, {0, 0}, {0, 2}, {0, 0}, {-2, 2}, {0, 0}}},
      {6, 0, 1,
       {{0, 0}, {-1, -1}, {-1, -1}, {0, 0}, {0, 0}, {1, -1}, {1, -1}, {0, 0}, {0, 0}, {1, 1},
        {1, 1}, {0, 0}, {0, 0}, {-1, 1}, {-1, 1}, {0, 0}}},
      // The inset pulls in the axis and 45-degree corners only.
      {0, 100, 1,
       {{99, 0}, {92, 38}, {70, 70}, {38, 92}, {0, 99}, {-38, 92}, {-70, 70}, {-92, 38},
        {-99, 0}, {-92, -38}, {-70, -70}, {-38, -92}, {0, -99}, {38, -92}, {70, -70},
        {92, -38}}},
      // ... and the two middle corners of every eighth of the flat figures.
      {6, 100, 2,
       {{100, 20}, {83, 54}, {54, 83}, {20, 100}, {-20, 100}, {-54, 83}, {-83, 54},
        {-100, 20}, {-100, -20}, {-83, -54}, {-54, -83}, {-20, -100}, {20, -100},
        {54, -83}, {83, -54}, {100, -20}}},
      // E69's 45-degree corners wait at the centre up to r = 70.
      {1, 72, 1,
       {{71, 0}, {67, 28}, {1, 1}, {28, 67}, {0, 71}, {-28, 67}, {-1, 1}, {-67, 28}, {-71, 0},
        {-67, -28}, {-1, -1}, {-28, -67}, {0, -71}, {28, -67}, {1, -1}, {67, -28}}},
      {5, 178, 0,
       {{178, 0}, {164, 68}, {126, 126}, {68, 164}, {0, 178}, {-68, 164}, {-126, 126},
        {-164, 68}, {-178, 0}, {-164, -68}, {-126, -126}, {-68, -164}, {0, -178}, {68, -164},
        {126, -126}, {164, -68}}},
      // E71's second corner stays on the y axis up to r = 36.
      {3, 36, 0,
       {{36, 7}, {0, 20}, {20, 0}, {7, 36}, {-7, 36}, {-20, 0}, {0, 20}, {-36, 7}, {-36, -7},
        {0, -20}, {-20, 0}, {-7, -36}, {7, -36}, {20, 0}, {0, -20}, {36, -7}}},
      {7, 178, 0,
       {{178, 35}, {150, 100}, {100, 150}, {35, 178}, {-35, 178}, {-100, 150}, {-150, 100},
        {-178, 35}, {-178, -35}, {-150, -100}, {-100, -150}, {-35, -178}, {35, -178},
        {100, -150}, {150, -100}, {178, -35}}},
  };
  test::check_figures(cat_of(0), cases, state_of);
}

TEST(SixteenPointStars, StartUpDrawsEveryRadius) {
  test::ElementFixture f;
  auto& s = f.states.sixteen_point_stars;
  test::check_randomise(f, s.sweep, cat_of(0), {238, 238, 238, 238, 178, 178, 178, 178},
                        {true, true, true, true, true, true, true, true},
                        [&] { sixteen_point_stars_randomise(s, f.ctx); });
}

}  // namespace
}  // namespace ml
