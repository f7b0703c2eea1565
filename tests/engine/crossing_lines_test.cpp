#include <gtest/gtest.h>

#include "elements/crossing_lines.hpp"
#include "figure_trace.hpp"

namespace ml {
namespace {

using test::ElementFixture;

int16_t& position(ElementFixture& f, int member) { return f.states.crossing_lines.position[member]; }

// A cycle from -S: positions -S, -S + t, ..., S - t, each drawn in the
// colour held when the frame began; the colour turns in the frame that
// draws S - t, so the next frame shows it at -S.
TEST(CrossingLines, CycleDrawsBeforeMovingAndTurnsAtTheWrap) {
  struct Case {
    int member;
    int16_t e44_step;
    test::Mode mode;
    int frames;  // per cycle
  };
  const Case cases[] = {
      {0, 1, test::kCyclingMode, 476}, {0, 2, test::kCyclingMode, 238},
      {0, 4, test::kCyclingMode, 119}, {0, 4, test::kFixedMode, 119},
      {1, 4, test::kCyclingMode, 218},  // E45 ignores the E44 step
      {7, 1, test::kBlackMode, 98},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "E" << 44 + c.member << " step setting " << c.e44_step);
    const int16_t s = kCrossingHalfSizes[c.member];
    const int step = c.member == 0 ? c.e44_step : 2;
    const int cat = cat_e(44) + c.member;
    ElementFixture f;
    f.pattern.records[cat] = ElementRecord{1, 0, c.mode.cycling, c.mode.colour};
    f.pattern.e44_step = c.e44_step;
    f.pattern.colour_cursor = 40;
    position(f, c.member) = static_cast<int16_t>(-s);
    const bool cycling = c.mode.cycling == 1;
    for (int cycle = 0; cycle < 2; ++cycle) {
      // The second cycle shows the colour taken at the end of the first.
      const long colour = cycle == 1 && cycling ? test::colour_after(40, 0) : c.mode.colour;
      for (int frame = 0; frame < c.frames; ++frame) {
        const test::Frame fr = test::read_frame(f.step(cat));
        ASSERT_EQ(fr.figures.size(), 4u);
        EXPECT_EQ(fr.figures[0].x, -s + frame * step);
        EXPECT_EQ(fr.figures[0].colour, colour);
        EXPECT_EQ(f.pattern.colour_cursor, 40 + (cycling ? cycle + (frame + 1 == c.frames) : 0))
            << "frame " << frame;
      }
      EXPECT_EQ(position(f, c.member), -s);
    }
  }
}

TEST(CrossingLines, FourLinesJoinOppositeSidesOfTheSquare) {
  struct Case {
    int16_t p;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {10, {"gfx_move_to 10 98", "gfx_line_to -10 -98", "gfx_move_to -10 98", "gfx_line_to 10 -98",
            "gfx_move_to 98 10", "gfx_line_to -98 -10", "gfx_move_to -98 10", "gfx_line_to 98 -10"}},
      // At 0 the two axes, each twice; at -S the two diagonals.
      {0, {"gfx_move_to 0 98", "gfx_line_to 0 -98", "gfx_move_to 0 98", "gfx_line_to 0 -98",
           "gfx_move_to 98 0", "gfx_line_to -98 0", "gfx_move_to -98 0", "gfx_line_to 98 0"}},
      {-98, {"gfx_move_to -98 98", "gfx_line_to 98 -98", "gfx_move_to 98 98", "gfx_line_to -98 -98",
             "gfx_move_to 98 -98", "gfx_line_to -98 98", "gfx_move_to -98 -98", "gfx_line_to 98 98"}},
  };
  for (const Case& c : cases) {
    ElementFixture f;
    f.cycling(cat_e(51), 5);
    position(f, 7) = c.p;
    std::vector<std::string> want = {"gfx_set_color 5"};
    want.insert(want.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(f.step(cat_e(51)), want) << c.p;
    EXPECT_EQ(position(f, 7), c.p + 2);
  }
}

TEST(CrossingLines, ResetPutsOnlyE44BackTo238) {
  ElementFixture f;
  for (int i = 0; i < 8; ++i) position(f, i) = 100;
  crossing_lines_reset_e44(f.states.crossing_lines);
  EXPECT_EQ(position(f, 0), -238);
  for (int i = 1; i < 8; ++i) EXPECT_EQ(position(f, i), 100);
}

TEST(CrossingLines, StartUpSetsMinusSWithoutARandomDrawThenAColour) {
  test::expect_startup(
      cat_e(44), [](ElementFixture& f) { crossing_lines_randomise(f.states.crossing_lines, f.ctx); },
      [](ElementFixture& f, int i) { return position(f, i); },
      [](Random&, int i) { return static_cast<int16_t>(-kCrossingHalfSizes[i]); });
}

}  // namespace
}  // namespace ml
