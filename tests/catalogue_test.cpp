/*
 * Checks the element numbering, the random generator, the opening sweep and the concentric circles
 * against fixed numbers. The last two run an element frame by frame through the fixture, whose
 * step returns the graphics calls of that frame as text lines to compare.
 */
#include <gtest/gtest.h>

#include "elements/catalogue.hpp"
#include "elements/random.hpp"

namespace ml {
namespace {

// E0 to E22 keep their numbers, X1 to X8 take 23 to 30, and later E elements move up by eight, so
// E75 is 83.
TEST(Catalogue, OrderPutsXElementsBetweenE22AndE23) {
  EXPECT_EQ(cat_e(0), 0);
  EXPECT_EQ(cat_e(22), 22);
  EXPECT_EQ(cat_x(1), 23);
  EXPECT_EQ(cat_x(8), 30);
  EXPECT_EQ(cat_e(23), 31);
  EXPECT_EQ(cat_e(75), 83);
  int coloured = 0, requested = 0;
  for (int c = 0; c < kElementCount; ++c) {
    coloured += has_colour_mode(c);
    requested += c != 0;
  }
  EXPECT_EQ(coloured, 69);
  EXPECT_EQ(requested, 83);
}

TEST(Random, FollowsTheLinearCongruentialRule) {
  Random r(1);
  // Seed 1 modulo 238 gives the random point table's first entries.
  const int expected[] = {178, 46, 117, 141, 111, 153, 162, 41, 28, 40};
  // The remainder is taken from a copy of the output, so the generator's own state runs on
  // unreduced from draw to draw.
  for (int e : expected) EXPECT_EQ(r.next() % 238, e);
}

}  // namespace
}  // namespace ml

#include "element_fixture.hpp"
#include "elements/circles.hpp"

namespace ml {
namespace {

TEST(Sweep, StartedAt238Draws239SquaresIn120Frames) {
  test::ElementFixture f;
  sweep_start(f.states.sweep, f.ctx);
  int squares = 0, frames = 0;
  while (f.pattern.records[0].active == 1) {
    auto l = f.step(0);
    ++frames;
    // A match at position 0 is a prefix test; a square starts with one move, so moves count
    // squares.
    for (auto& s : l) squares += s.rfind("gfx_move_to", 0) == 0;
    if (frames == 1) {
      EXPECT_EQ(l[0], "gfx_set_color 0");
      EXPECT_EQ(l[1], "gfx_move_to 238 238");
      EXPECT_EQ(l[6], "gfx_move_to 237 237");
    }
  }
  // Half sizes 238 down to 0 make 239 squares. Two a frame fill 119 frames, and the last one, of
  // size 0, takes the 120th.
  EXPECT_EQ(frames, 120);
  EXPECT_EQ(squares, 239);
  EXPECT_EQ(f.lines().back(), "gfx_line_to 0 0");
  EXPECT_EQ(f.states.sweep.half_size, 238);
}

// The phase goes up by 2 and is the signed radius: 223 becomes 225, the bound, and flips to -225.
// A colour is taken at that flip and on reaching 0 or 1, but not at -1.
TEST(Circles, TurnAtTheWrapAndTheMiddle) {
  struct Case {
    int member;
    int16_t start;
    int16_t drawn;   // radius argument after the step
    int colours;     // colours taken in that step
  };
  const Case cases[] = {
      {0, 223, -225, 1},  // E1 wraps: 225 -> -225, new colour
      {0, -1, 1, 1},      // odd middle point
      {0, -3, -1, 0},
      {1, 202, -204, 1},  // E2 wraps
      {1, -2, 0, 1},      // even middle point draws nothing but turns
      {7, 82, -84, 1},
  };
  for (const Case& c : cases) {
    test::ElementFixture f;
    const int cat = 1 + c.member;
    f.cycling(cat, 5);
    f.states.circles.phase[c.member] = c.start;
    f.pattern.colour_cursor = 10;
    auto l = f.step(cat);
    EXPECT_EQ(f.pattern.colour_cursor, 10 + c.colours) << c.member << " " << c.start;
    std::string r = std::to_string(-c.drawn), p = std::to_string(c.drawn);
    EXPECT_EQ(l.back(), "gfx_ellipse 2 " + r + " " + r + " " + p + " " + p);
    EXPECT_EQ(f.states.circles.phase[c.member], c.drawn);
  }
}

}  // namespace
}  // namespace ml
