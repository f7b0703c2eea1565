// E0, the sweep: a black square shrinking to the centre.
#include <gtest/gtest.h>

#include "element_fixture.hpp"
#include "elements/sweep.hpp"

namespace ml {
namespace {

TEST(Sweep, StartedAt238Draws239SquaresIn120Frames) {
  test::ElementFixture f;
  sweep_start(f.states.sweep, f.ctx);
  int squares = 0, frames = 0;
  while (f.pattern.records[0].active == 1) {
    auto l = f.step(0);
    ++frames;
    for (auto& s : l) squares += s.rfind("gfx_move_to", 0) == 0;
    if (frames == 1) {
      EXPECT_EQ(l[0], "gfx_set_color 0");
      EXPECT_EQ(l[1], "gfx_move_to 238 238");
      EXPECT_EQ(l[6], "gfx_move_to 237 237");
    }
  }
  // Two squares go into a frame, so 119 frames cover the half sizes 238 to 1 and the last one
  // draws the centre alone: 2 * 119 + 1 = 239.
  EXPECT_EQ(frames, 120);
  EXPECT_EQ(squares, 239);
  EXPECT_EQ(f.lines().back(), "gfx_line_to 0 0");
  // The size is back at its start value, ready for another sweep.
  EXPECT_EQ(f.states.sweep.half_size, 238);
}

}  // namespace
}  // namespace ml
