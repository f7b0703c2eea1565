/*
 * Checks the nested squares, of which a frame draws two: the one after the stored phase and the
 * next even one. The phase climbs in twos and its sign tells the direction, positive going out and
 * negative coming in, with a jump from the bound to its negative at the edge. One test hands whole
 * cycles to the shared paired-sweep check, one spells out the two turning frames, and one replays
 * the start-up draws.
 */
#include <gtest/gtest.h>

#include "elements/squares.hpp"
#include "figure_trace.hpp"

namespace ml {
namespace {

using test::ElementFixture;

int16_t& square_phase(ElementFixture& f, int member) { return f.states.squares.phase[member]; }

TEST(Squares, CycleDrawsEveryHalfSizeOnceTurningAtTheBoundAndTheCentre) {
  struct Case {
    int member;
    int16_t start;
    test::Mode mode;
  };
  const Case cases[] = {
      {0, 236, test::kCyclingMode}, {0, 0, test::kFixedMode},    {0, -100, test::kBlackMode},
      {7, -2, test::kCyclingMode},  {7, 96, test::kCyclingMode}, {7, 40, test::kFixedMode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "E" << 52 + c.member << " from " << c.start);
    test::expect_paired_sweep(
        cat_e(52) + c.member, [&](ElementFixture& f) -> int16_t& { return square_phase(f, c.member); },
        kSquareBounds[c.member], c.start, c.mode);
  }
}

// The turn frames in full: the colour is renewed right between the squares.
TEST(Squares, TurnFramesSetTheNewColourBeforeTheSecondSquare) {
  // The colour cursor is put at 40 for each case, so this is the colour taken at the turn; the
  // first square of the frame still uses 5.
  const std::string next = "gfx_set_color " + std::to_string(test::colour_after(40, 0));
  struct Case {
    int member;
    int16_t stored, after;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // E52 at 236: the squares 237 and -238.
      {0, 236, -238,
       {"gfx_set_color 5", "gfx_move_to 237 237", "gfx_line_to 237 -237", "gfx_line_to -237 -237",
        "gfx_line_to -237 237", "gfx_line_to 237 237", next, "gfx_move_to -238 -238",
        "gfx_line_to -238 238", "gfx_line_to 238 238", "gfx_line_to 238 -238",
        "gfx_line_to -238 -238"}},
      // E59 at -2: the square -1 and the centre point.
      {7, -2, 0,
       {"gfx_set_color 5", "gfx_move_to -1 -1", "gfx_line_to -1 1", "gfx_line_to 1 1",
        "gfx_line_to 1 -1", "gfx_line_to -1 -1", next, "gfx_move_to 0 0", "gfx_line_to 0 0",
        "gfx_line_to 0 0", "gfx_line_to 0 0", "gfx_line_to 0 0"}},
  };
  for (const Case& c : cases) {
    ElementFixture f;
    const int cat = cat_e(52) + c.member;
    f.cycling(cat, 5);
    f.pattern.colour_cursor = 40;
    square_phase(f, c.member) = c.stored;
    EXPECT_EQ(f.step(cat), c.lines) << c.stored;
    EXPECT_EQ(square_phase(f, c.member), c.after);
  }
}

TEST(Squares, StartUpDrawsAnEvenPhaseThenAColourPerMember) {
  test::expect_startup(
      cat_e(52), [](ElementFixture& f) { squares_randomise(f.states.squares, f.ctx); },
      [](ElementFixture& f, int i) { return square_phase(f, i); },
      [](Random& r, int i) {
        const int v = r.next() % kSquareBounds[i];
        // With a bound of 238 a draw of 237 becomes 236, and a member starting there turns in its
        // very first frame.
        return static_cast<int16_t>(v - v % 2);  // 0 ... S - 2
      });
}

}  // namespace
}  // namespace ml
