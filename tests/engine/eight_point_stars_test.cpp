/*
 * Steps the eight-point star elements by hand and compares the drawing calls and the stored sweep
 * state with known values. The even members have fixed corners, read from a table less an inset,
 * while the corners of the odd members lag behind the tips and live in an offset that changes as
 * the sweep moves. Both kinds take their next inset from the shared inset cursor when a rest ends,
 * so a test that depends on an inset places that cursor before the restart.
 */
#include <gtest/gtest.h>

#include <map>

#include "elements/catalogue.hpp"
#include "elements/eight_point_stars.hpp"
#include "elements/inset_table.hpp"
#include "star_fixture.hpp"

namespace ml {
namespace {

constexpr int cat_of(int member) { return cat_e(31) + member; }
EightPointStarsState& state_of(test::ElementFixture& f) { return f.states.eight_point_stars; }

// The first index of the inset table holding `inset`.
uint8_t cursor_at(int16_t inset) {
  // The search has no end test, so the inset must occur in the table; the tests ask only for 0, 1
  // and 2.
  uint8_t i = 0;
  while (kInsetTable[i] != inset) ++i;
  return i;
}

TEST(EightPointStars, CycleRestsThenSweepsOutAndIn) {
  const std::vector<test::CycleCase> cases = {
      {0, 238, 3, 0},  {1, 238, 9, 70},  {2, 238, 16, 0}, {3, 238, 22, 40},
      {4, 178, 2, 0},  {5, 178, 17, 52}, {6, 178, 32, 0}, {7, 178, 47, 30},
  };
  test::check_cycles(cat_of(0), cases, 10, state_of);
}

TEST(EightPointStars, FixedCornersAreTheTableLessTheInset) {
  // Each row gives the member, radius, inset and points in drawing order. For member 4 at radius
  // 100 the table holds 70, so inset 1 puts the corners at 69; at radius 0 an inset of 2 carries
  // them past the centre to -2.
  const std::vector<test::FigureCase> cases = {
      // Inset 2 at the centre: four short lines out and back.
      {0, 0, 2, {{0, 0}, {-2, -2}, {0, 0}, {2, -2}, {0, 0}, {2, 2}, {0, 0}, {-2, 2}}},
      {4, 100, 1,
       {{100, 0}, {69, 69}, {0, 100}, {-69, 69}, {-100, 0}, {-69, -69}, {0, -100}, {69, -69}}},
      {0, 238, 0,
       {{238, 0}, {168, 168}, {0, 238}, {-168, 168}, {-238, 0}, {-168, -168}, {0, -238},
        {168, -168}}},
      {2, 238, 0,
       {{238, 98}, {98, 238}, {-98, 238}, {-238, 98}, {-238, -98}, {-98, -238}, {98, -238},
        {238, -98}}},
      {6, 10, 2, {{10, 2}, {2, 10}, {-2, 10}, {-10, 2}, {-10, -2}, {-2, -10}, {2, -10}, {10, -2}}},
  };
  test::check_figures(cat_of(0), cases, state_of);
}

TEST(EightPointStars, FixedMembersKeepInsetZeroUntilTheirFirstRestart) {
  test::ElementFixture f;
  eight_point_stars_randomise(f.states.eight_point_stars, f.ctx);
  // The cursor rests on an inset of 2, so a member that wrongly took one before its restart would
  // draw its corner at 68 and move the cursor.
  f.pattern.inset_cursor = cursor_at(2);
  f.cycling(cat_of(0), 3);
  f.states.eight_point_stars.sweep[0].radius = 98;
  auto lines = f.step(cat_of(0));
  EXPECT_EQ(lines.at(2), "gfx_line_to 70 70");  // the table's 70, not 68
  EXPECT_EQ(f.pattern.inset_cursor, cursor_at(2));
}

// The lagging members' inner corners, read off a whole cycle started from a
// restart with the given inset.
TEST(EightPointStars, LaggingCornersTrailTheTips) {
  struct Case {
    int member;
    int16_t inset;
    int16_t r;
    bool outward;
    int16_t d;
  };
  // Member 1 restarts at -1 and gains 2 per frame from radius 70 on: 1 at 70, 3 at 72, 167 at 236.
  // The frame that reaches 238 has already turned, so it gives 165, and the way back ends at -3,
  // one lag step below the start.
  const Case cases[] = {
      {1, 1, 70, true, 1},     {1, 1, 72, true, 3},     {1, 1, 236, true, 167},
      {1, 1, 238, false, 165}, {1, 1, 236, false, 163}, {1, 1, 70, false, -3},
      {1, 0, 238, false, 166}, {3, 2, 40, true, -1},    {3, 2, 42, true, 0},
      {3, 0, 238, false, 98},  {3, 0, 40, false, -1},   {5, 2, 52, true, 0},
      {5, 0, 178, false, 124}, {5, 0, 52, false, -2},   {7, 1, 30, true, 0},
      {7, 0, 178, false, 73},  {7, 0, 100, false, 34},  {7, 0, 100, true, 36},
  };
  for (const Case& c : cases) {
    test::ElementFixture f;
    const int cat = cat_of(c.member);
    const EightPointMember& m = kEightPointMembers[c.member];
    f.cycling(cat, 4);
    f.pattern.inset_cursor = cursor_at(c.inset);
    // A reference into the fixture's state, so the radius and direction read after a step are the
    // ones that step left behind.
    StarSweep& sweep = f.states.eight_point_stars.sweep[c.member];
    // Coming in to the last resting frame: the restart is next.
    sweep = {0, StarDirection::inward,
             static_cast<uint8_t>(m.motion.pause_threshold - m.motion.pause_increment)};
    // The direction is part of the key because each radius between the ends is met twice with
    // different corners: member 7 with inset 0 has 36 at radius 100 going out and 34 coming in.
    // The map sorts by radius first, so its first entry is the smallest radius drawn.
    std::map<std::pair<int, bool>, int> d_at;  // (r, outward after the step) -> d
    // With a bound of 238 the first step lands on radius 0, 119 more reach 238 and another 119
    // return to 0, which makes 239 frames.
    for (int frame = 0; frame < m.motion.bound + 1; ++frame) {
      auto lines = f.step(cat);
      const int r = sweep.radius;
      // A lagging member draws nothing while its radius is below its threshold, so such frames
      // have no corner to record.
      if (lines.empty()) continue;
      const auto move = test::coords(lines[1]);
      ASSERT_EQ(move.first, r);
      d_at[{r, sweep.direction == StarDirection::outward}] =
          m.figure == StarFigure::axis_corner ? test::coords(lines[2]).first : move.second;
    }
    auto it = d_at.find({c.r, c.outward});
    ASSERT_NE(it, d_at.end()) << "member " << c.member << " r " << c.r;
    EXPECT_EQ(it->second, c.d) << "member " << c.member << " r " << c.r << " inset " << c.inset;
    // Nothing below the lag threshold, either way.
    EXPECT_EQ(d_at.begin()->first.first, m.lag_threshold);
  }
}

TEST(EightPointStars, MembersRestartingTogetherTakeConsecutiveColoursAndInsets) {
  test::ElementFixture f;
  for (int i = 0; i < 8; ++i) {
    f.cycling(cat_of(i), 1);
    const StarMotion& m = kEightPointMembers[i].motion;
    // The last resting frame comes next.
    f.states.eight_point_stars.sweep[i] = {
        StarSweep::kRestRadius, StarDirection::resting,
        static_cast<uint8_t>(m.pause_threshold - m.pause_increment)};
  }
  f.pattern.records[cat_of(3)].cycling = 0;  // takes an inset but no colour
  // Both cursors start close to 255 so that they wrap during the pass. Seven colours take 252 to
  // 3, since member 3 takes none, and eight insets take 253 to 5.
  f.pattern.colour_cursor = 252;
  f.pattern.inset_cursor = 253;
  f.out.clear();
  element_pass(f.states, f.ctx);
  uint8_t colour = 252, inset = 253;
  for (int i = 0; i < 8; ++i) {
    const auto& s = f.states.eight_point_stars;
    EXPECT_EQ(s.sweep[i].radius, 0) << i;
    EXPECT_EQ(s.sweep[i].direction, StarDirection::outward) << i;
    // The local cursor advances only in the branch that reads a colour, so skipping member 3 keeps
    // the later members in step.
    EXPECT_EQ(f.pattern.records[cat_of(i)].colour, i == 3 ? 1 : kColourSequence[colour++]) << i;
    const int16_t v = kInsetTable[inset++];
    if (kEightPointMembers[i].kind == CornerKind::fixed)
      EXPECT_EQ(s.inset[i], v) << i;
    else
      EXPECT_EQ(s.offset[i], -v) << i;
  }
  EXPECT_EQ(f.pattern.colour_cursor, 3);
  EXPECT_EQ(f.pattern.inset_cursor, 5);
  // Only the fixed members draw at radius 0: four figures of ten calls.
  EXPECT_EQ(f.lines().size(), 40u);
}

TEST(EightPointStars, StartUpDrawsRadiiForTheFixedMembersOnly) {
  test::ElementFixture f;
  auto& s = f.states.eight_point_stars;
  // These marks are values the randomiser would not leave by writing zeros, so a field it touches
  // can be told from one it leaves alone.
  s.offset.fill(5);
  s.inset.fill(2);
  test::check_randomise(f, s.sweep, cat_of(0), {238, 238, 238, 238, 178, 178, 178, 178},
                        {true, false, true, false, true, false, true, false},
                        [&] { eight_point_stars_randomise(s, f.ctx); });
  for (int i = 0; i < 8; ++i) {
    const bool fixed = kEightPointMembers[i].kind == CornerKind::fixed;
    EXPECT_EQ(s.offset[i], fixed ? 5 : 0) << i;  // only the lagging offsets start at 0
    EXPECT_EQ(s.inset[i], 2) << i;                // insets are left alone
  }
}

}  // namespace
}  // namespace ml
