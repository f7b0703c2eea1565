/*
 * Checks the stored spiral and circle points, then the figures that step through them frame by
 * frame. The table tests compare entries with samples and with trigonometry, so the walk tests can
 * take their expected corners straight from the tables. Those tests place a member at a chosen
 * point, run single frames through the fixture and compare the recorded calls with squares and
 * stars built here. Indices in the state count table numbers, not points, so they are twice the
 * point number.
 */
#include "elements/spiral_stars.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "element_fixture.hpp"
#include "elements/spiral_tables.hpp"

namespace ml {
namespace {

using Lines = std::vector<std::string>;

struct Point {
  int x, y;
  bool operator==(const Point&) const = default;
};

// Both tables are flat, with x and y side by side, so point 252 lies at entries 504 and 505.
Point spiral(int n) { return {kSpiralTable[2 * n], kSpiralTable[2 * n + 1]}; }
Point circle(int k) { return {kCircleTable[2 * k], kCircleTable[2 * k + 1]}; }

std::string call(const char* op, int x, int y) {
  return std::string(op) + " " + std::to_string(x) + " " + std::to_string(y);
}

// Each corner is the one before turned by a quarter: (a, b) goes to (-b, a). For (82, 238) the
// outline runs through (-238, 82), (-82, -238) and (238, -82) and closes where it began.
Lines square(int a, int b) {
  return {call("gfx_move_to", a, b), call("gfx_line_to", -b, a), call("gfx_line_to", -a, -b),
          call("gfx_line_to", b, -a), call("gfx_line_to", a, b)};
}
Lines mirror_square(int a, int b) { return square(b, a); }
Lines star(int a, int b) {
  Lines l = square(a, b), m = mirror_square(a, b);
  l.insert(l.end(), m.begin(), m.end());
  return l;
}

// Drops the leading colour call, so the list must not be empty.
Lines without_colour(Lines l) {
  l.erase(l.begin());
  return l;
}

TEST(SpiralTable, Samples) {
  struct Case {
    int n;
    Point p;
  };
  const Case cases[] = {
      {0, {0, 0}},      {1, {1, 0}},      {6, {6, 1}},       {31, {27, 16}},   {46, {33, 33}},
      {61, {30, 53}},   {91, {0, 91}},    {92, {92, 2}},     {151, {75, 131}}, {241, {121, 209}},
      {251, {86, 236}}, {252, {82, 238}}, {425, {186, 382}},
  };
  for (const Case& c : cases) EXPECT_EQ(spiral(c.n), c.p) << c.n;
}

// Checked against the library's trigonometry: every point is n at n - 1
// degrees reduced into 1-90, rounded half up, but for the two stored ones.
TEST(SpiralTable, EveryPointFollowsTheRule) {
  const double rad = std::acos(-1.0) / 180.0;
  for (int n = 1; n < kSpiralPoints; ++n) {
    const int deg = n == 1 ? 0 : (n - 2) % 90 + 1;
    // The 1e-9 keeps an exact half from slipping below the rounding step through floating-point
    // error. At n = 61 the angle is 60 degrees and x is 30.5, which rounds to 31 while the table
    // holds 30; n = 151 gives 75.5 and the table holds 75, hence the correction below.
    Point want{static_cast<int>(std::floor(n * std::cos(deg * rad) + 0.5 + 1e-9)),
               static_cast<int>(std::floor(n * std::sin(deg * rad) + 0.5 + 1e-9))};
    if (n == 61 || n == 151) --want.x;
    EXPECT_EQ(spiral(n), want) << n;
  }
}

TEST(SpiralTable, Point252IsTheFirstToReachTheEdge) {
  for (int n = 0; n < 252; ++n) ASSERT_LT(std::max(spiral(n).x, spiral(n).y), 238) << n;
  EXPECT_EQ(spiral(252).y, 238);
}

TEST(CircleTable, IsAQuarterCircleOfRadius190) {
  EXPECT_EQ(circle(0), (Point{190, 3}));
  EXPECT_EQ(circle(1), (Point{190, 7}));
  EXPECT_EQ(circle(3), (Point{190, 13}));
  EXPECT_EQ(circle(44), (Point{134, 134}));
  EXPECT_EQ(circle(89), (Point{0, 190}));
  const double rad = std::acos(-1.0) / 180.0;
  // Point k stands at k + 1 degrees, so the axis point (190, 0) is absent and point 89 lands on
  // (0, 190).
  for (int k = 0; k < kCirclePoints; ++k)
    EXPECT_EQ(circle(k), (Point{static_cast<int>(std::lround(190 * std::cos((k + 1) * rad))),
                                static_cast<int>(std::lround(190 * std::sin((k + 1) * rad)))}))
        << k;
}

struct SpiralFixture : test::ElementFixture {
  SpiralFixture() { startup_randomisation(states, ctx, 5); }
  SpiralWalk& walk(int member) { return states.spiral_stars.spiral[member]; }
  void at(int member, int point, uint8_t outwards) {
    walk(member) = {static_cast<int16_t>(2 * point), outwards};
  }
};

// Two frames from a point next to a turn: X4 draws the square going out
// and its mirror image coming back, X5 both; each turns on the point just
// read, so the second frame already moves the other way.
TEST(SpiralWalks, TurnAtTheEdgeAndTheCentre) {
  struct Case {
    int member;
    int point;
    uint8_t outwards;
    Lines first, second;
  };
  const Case cases[] = {
      {0, 251, 1, square(82, 238), mirror_square(86, 236)},
      {0, 1, 0, mirror_square(0, 0), square(1, 0)},
      {1, 251, 1, star(82, 238), star(86, 236)},
      {1, 1, 0, star(0, 0), star(1, 0)},
  };
  for (const Case& c : cases) {
    SpiralFixture f;
    f.at(c.member, c.point, c.outwards);
    EXPECT_EQ(without_colour(f.step(cat_x(4 + c.member))), c.first) << c.member << " " << c.point;
    EXPECT_EQ(f.walk(c.member).outwards, 1 - c.outwards) << c.member << " " << c.point;
    EXPECT_EQ(without_colour(f.step(cat_x(4 + c.member))), c.second) << c.member << " " << c.point;
  }
}

// From the start-up both walks read point 1 first and are back at the
// start after 504 frames, with points 0 and 252 drawn once, others twice.
TEST(SpiralWalks, CycleIs504Frames) {
  for (int member : {0, 1}) {
    SpiralFixture f;
    EXPECT_EQ(f.walk(member).index, 0);
    EXPECT_EQ(f.walk(member).outwards, 1);
    std::vector<int> visits(kSpiralPoints, 0);
    // Points are counted after the step, because the walk moves first and then draws: 252 frames
    // out and 252 back, or 1 + 1 + 2 * 251 = 504 visits.
    for (int frame = 0; frame < 504; ++frame) {
      f.step(cat_x(4 + member));
      ++visits[f.walk(member).index / 2];
    }
    EXPECT_EQ(f.walk(member).index, 0) << member;
    EXPECT_EQ(f.walk(member).outwards, 1) << member;
    EXPECT_EQ(visits[0], 1);
    EXPECT_EQ(visits[252], 1);
    for (int n = 1; n < 252; ++n) ASSERT_EQ(visits[n], 2) << member << " point " << n;
  }
}

TEST(CircleFigures, WrapFromPoint89ToPoint0) {
  SpiralFixture f;
  auto& idx = f.states.spiral_stars.circle_index;
  EXPECT_EQ(idx[0], 0);  // untouched by the start-up
  // 178 is point 89 doubled. These figures draw the stored point and then advance, unlike the
  // spirals, so the next frame shows (0, 190) and leaves index 0.
  idx = {178, 178};
  EXPECT_EQ(without_colour(f.step(cat_x(6))),
            (Lines{call("gfx_move_to", 0, 190), call("gfx_line_to", 0, -190),
                   call("gfx_move_to", 0, 190), call("gfx_line_to", 0, -190),
                   call("gfx_move_to", 190, 0), call("gfx_line_to", -190, 0),
                   call("gfx_move_to", -190, 0), call("gfx_line_to", 190, 0)}));
  EXPECT_EQ(without_colour(f.step(cat_x(7))), star(0, 190));
  EXPECT_EQ(idx[0], 0);
  EXPECT_EQ(idx[1], 0);
  EXPECT_EQ(without_colour(f.step(cat_x(7))), star(190, 3));
  EXPECT_EQ(idx[1], 2);
}

}  // namespace
}  // namespace ml
