/*
 * Checks the eight twelve-cornered star elements that start at cat_e(60): their cycle of rest and
 * sweep, the corners drawn at given radii, the inset taken at each restart, and their start-up.
 * The shared fixture helpers do the stepping and comparing, given tables of expected values and
 * state_of to reach this element's state. The first four members reach radius 238 and the last
 * four 178.
 */
#include <gtest/gtest.h>

#include "elements/catalogue.hpp"
#include "elements/twelve_point_stars.hpp"
#include "star_fixture.hpp"

namespace ml {
namespace {

constexpr int cat_of(int member) { return cat_e(60) + member; }
TwelvePointStarsState& state_of(test::ElementFixture& f) { return f.states.twelve_point_stars; }

TEST(TwelvePointStars, CycleRestsThenSweepsOutAndIn) {
  const std::vector<test::CycleCase> cases = {
      {0, 238, 6, 0},  {1, 238, 12, 0}, {2, 238, 18, 0}, {3, 238, 24, 0},
      {4, 178, 7, 0},  {5, 178, 22, 0}, {6, 178, 37, 0}, {7, 178, 52, 0},
  };
  test::check_cycles(cat_of(0), cases, 14, state_of);
}

TEST(TwelvePointStars, FiguresFollowTheirTablesLessTheInset) {
  // Each case gives the member, the radius r, the inset v and the twelve corners. A coordinate
  // equal to r is kept, and the corners off the tips lose v before mirroring. At r = 36 and v = 2
  // the expected (0, 15) therefore comes from a table entry of (2, 17).
  const std::vector<test::FigureCase> cases = {
      // At the centre every table gives (0, 0): short lines to (-v, -v) and
      // its mirror images.
      {0, 0, 2,
       {{0, 0}, {-2, -2}, {-2, -2}, {0, 0}, {2, -2}, {2, -2}, {0, 0}, {2, 2}, {2, 2}, {0, 0},
        {-2, 2}, {-2, 2}}},
      {6, 2, 1,
       {{2, -1}, {-1, -1}, {-1, 2}, {1, 2}, {1, -1}, {-2, -1}, {-2, 1}, {1, 1}, {1, -2},
        {-1, -2}, {-1, 1}, {2, 1}}},
      {0, 238, 0,
       {{238, 0}, {204, 118}, {118, 204}, {0, 238}, {-118, 204}, {-204, 118}, {-238, 0},
        {-204, -118}, {-118, -204}, {0, -238}, {118, -204}, {204, -118}}},
      // E61's 30-degree corners sit on the axes up to r = 34, then move out.
      {1, 34, 0,
       {{34, 0}, {0, 16}, {16, 0}, {0, 34}, {-16, 0}, {0, 16}, {-34, 0}, {0, -16}, {-16, 0},
        {0, -34}, {16, 0}, {0, -16}}},
      {1, 36, 2,
       {{36, 0}, {0, 15}, {15, 0}, {0, 36}, {-15, 0}, {0, 15}, {-36, 0}, {0, -15}, {-15, 0},
        {0, -36}, {15, 0}, {0, -15}}},
      {5, 178, 0,
       {{178, 0}, {154, 88}, {88, 154}, {0, 178}, {-88, 154}, {-154, 88}, {-178, 0},
        {-154, -88}, {-88, -154}, {0, -178}, {88, -154}, {154, -88}}},
      {2, 238, 1,
       {{238, 62}, {172, 172}, {62, 238}, {-62, 238}, {-172, 172}, {-238, 62}, {-238, -62},
        {-172, -172}, {-62, -238}, {62, -238}, {172, -172}, {238, -62}}},
      // E63's 45-degree corners stay at the centre up to r = 64: four petals.
      {3, 64, 0,
       {{64, 17}, {0, 0}, {17, 64}, {-17, 64}, {0, 0}, {-64, 17}, {-64, -17}, {0, 0},
        {-17, -64}, {17, -64}, {0, 0}, {64, -17}}},
      {3, 238, 0,
       {{238, 63}, {174, 174}, {63, 238}, {-63, 238}, {-174, 174}, {-238, 63}, {-238, -63},
        {-174, -174}, {-63, -238}, {63, -238}, {174, -174}, {238, -63}}},
      {7, 178, 0,
       {{178, 47}, {128, 128}, {47, 178}, {-47, 178}, {-128, 128}, {-178, 47}, {-178, -47},
        {-128, -128}, {-47, -178}, {47, -178}, {128, -128}, {178, -47}}},
  };
  test::check_figures(cat_of(0), cases, state_of);
}

TEST(TwelvePointStars, RestartTakesTheNextInsetForTheWholeSweep) {
  test::ElementFixture f;
  const int cat = cat_of(4);
  auto& s = f.states.twelve_point_stars;
  f.pattern.records[cat] = {1, 0, 0, 6};
  f.pattern.inset_cursor = 255;  // entry 255 is 0, entry 0 is 0, entry 1 is 1
  f.pattern.colour_cursor = 40;
  for (int restart = 0; restart < 3; ++restart) {
    // Last resting frame next: E64 pauses by 2 up to 15.
    s.sweep[4] = {0, StarDirection::inward, 14};
    // The pause stands at 14, and 2 more passes 15, so this step begins a new sweep at the centre
    // and takes an inset.
    auto lines = f.step(cat);
    EXPECT_EQ(s.inset[4], restart < 2 ? 0 : 1) << restart;
    // The second corner at radius 0 is (-v, -v), so this line shows the inset in what is drawn and
    // not only in the state.
    EXPECT_EQ(lines.at(2), restart < 2 ? "gfx_line_to 0 0" : "gfx_line_to -1 -1") << restart;
  }
  // One entry is taken at each of the three restarts, 255, 0 and 1, so the cursor wraps and ends
  // at 2.
  EXPECT_EQ(f.pattern.inset_cursor, 2);
  EXPECT_EQ(f.pattern.colour_cursor, 40);  // no colour cycling, no colours taken
  // Here r only counts the 89 steps of the way out. The inset must stay the one taken at the
  // restart throughout.
  for (int r = 2; r <= 178; r += 2) f.step(cat);
  EXPECT_EQ(s.inset[4], 1);
}

TEST(TwelvePointStars, StartUpDrawsEveryRadius) {
  test::ElementFixture f;
  auto& s = f.states.twelve_point_stars;
  // The start-up is passed as a callable on the same s whose sweeps are handed over, so the helper
  // can run it and then look at the result.
  test::check_randomise(f, s.sweep, cat_of(0), {238, 238, 238, 238, 178, 178, 178, 178},
                        {true, true, true, true, true, true, true, true},
                        [&] { twelve_point_stars_randomise(s, f.ctx); });
}

}  // namespace
}  // namespace ml
