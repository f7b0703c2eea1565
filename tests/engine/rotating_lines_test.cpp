#include "elements/rotating_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "element_fixture.hpp"

namespace ml {
namespace {

using Lines = std::vector<std::string>;

// The trace of one line, as a move and a line call.
Lines segment(int x1, int y1, int x2, int y2) {
  return {"gfx_move_to " + std::to_string(x1) + " " + std::to_string(y1),
          "gfx_line_to " + std::to_string(x2) + " " + std::to_string(y2)};
}

Lines join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

Lines without_colour(Lines l) {
  l.erase(l.begin());
  return l;
}

struct RotatingFixture : test::ElementFixture {
  RotatingFixture() { startup_randomisation(states, ctx, 3); }
  RotatingLinesState& st() { return states.rotating_lines; }
};

TEST(X3, StartsOnTheDiagonals) {
  RotatingFixture f;
  EXPECT_EQ(f.st().x3_position, -236);
  auto l = f.step(cat_x(3));
  EXPECT_EQ(without_colour(l),
            join({segment(-236, 236, 236, -236), segment(236, 236, -236, -236),
                  segment(236, -236, -236, 236), segment(-236, -236, 236, 236)}));
  EXPECT_EQ(f.st().x3_position, -236 + 2);
}

// Every step in use reaches 236 exactly and wraps; a cycle is 472 / step.
TEST(X3, CycleLengthFollowsTheStep) {
  struct Case {
    int16_t step;
    int frames;
  };
  const Case cases[] = {{1, 472}, {2, 236}, {4, 118}, {8, 59}};
  for (const Case& c : cases) {
    RotatingFixture f;
    f.pattern.x3_step = c.step;
    int frames = 0;
    do {
      auto l = f.step(cat_x(3));
      const int16_t drawn = static_cast<int16_t>(-236 + frames * c.step);
      ASSERT_EQ(l[1], "gfx_move_to " + std::to_string(drawn) + " 236") << c.step << " " << frames;
      ++frames;
    } while (f.st().x3_position != -236 && frames < 1000);
    EXPECT_EQ(frames, c.frames) << c.step;
  }
}

TEST(X3, DrawsTheAxesAtZeroAndResetsToTheDiagonals) {
  RotatingFixture f;
  f.st().x3_position = 0;
  auto l = f.step(cat_x(3));
  EXPECT_EQ(without_colour(l), join({segment(0, 236, 0, -236), segment(0, 236, 0, -236),
                                     segment(236, 0, -236, 0), segment(-236, 0, 236, 0)}));
  rotating_lines_reset_x3(f.st());
  EXPECT_EQ(f.st().x3_position, -236);
}

Lines diamond(int s) {
  return {"gfx_move_to " + std::to_string(s) + " 0", "gfx_line_to 0 " + std::to_string(s),
          "gfx_line_to " + std::to_string(-s) + " 0", "gfx_line_to 0 " + std::to_string(-s),
          "gfx_line_to " + std::to_string(s) + " 0"};
}

Lines corners(int s) {
  return join({segment(238, s, s, 238), segment(-s, 238, -238, s), segment(-238, -s, -s, -238),
               segment(s, -238, 238, -s)});
}

TEST(X8, GrowsItsDiamondFromTheCentre) {
  RotatingFixture f;
  EXPECT_EQ(f.st().x8_stage, 1);
  EXPECT_EQ(f.st().x8_position, 0);
  EXPECT_EQ(without_colour(f.step(cat_x(8))), diamond(2));
}

// The frames where one stage hands over to the other, or s jumps.
TEST(X8, HandOverFrames) {
  struct Case {
    uint8_t stage;
    int16_t position;
    Lines drawn;
    uint8_t stage_after;
    int16_t position_after;
  };
  const Case cases[] = {
      // The diamond of 238 and the first corner segments in one frame.
      {1, 236, join({diamond(238), corners(2)}), 2, 2},
      // The corners shrink to nothing; s jumps to the diagonals.
      {2, 236, corners(-238), 2, -238},
      // Back out to the diamond of 238, then the diamond shrinks again.
      {2, -2, corners(0), 1, -238},
      {1, -238, diamond(-236), 1, -236},
      // The centre pixel in the middle of stage 1.
      {1, -2, diamond(0), 1, 0},
  };
  for (const Case& c : cases) {
    RotatingFixture f;
    f.st().x8_stage = c.stage;
    f.st().x8_position = c.position;
    auto l = f.step(cat_x(8));
    EXPECT_EQ(without_colour(l), c.drawn) << int{c.stage} << " " << c.position;
    EXPECT_EQ(f.st().x8_stage, c.stage_after) << int{c.stage} << " " << c.position;
    EXPECT_EQ(f.st().x8_position, c.position_after) << int{c.stage} << " " << c.position;
  }
}

TEST(X8, CycleAfterTheFirstIs475Frames) {
  RotatingFixture f;
  f.st().x8_stage = 1;
  f.st().x8_position = -238;
  int frames = 0;
  do {
    f.step(cat_x(8));
    ++frames;
  } while (!(f.st().x8_stage == 1 && f.st().x8_position == -238) && frames < 1000);
  EXPECT_EQ(frames, 475);
}

}  // namespace
}  // namespace ml
