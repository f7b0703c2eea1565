/*
 * Checks the six line elements E17 to E22 at three levels: the state and colours they get at
 * start-up, the length and rhythm of a full cycle, and the exact drawing calls of chosen frames.
 * The tests write an element's state directly, step the fixture, and compare the trace or the
 * state that results. They address an element as cat_e(17) plus a member number from 0 to 5, so
 * they depend on the six being neighbours in the catalogue in that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cycle_profile.hpp"
#include "element_fixture.hpp"
#include "elements/single_lines.hpp"

namespace ml {
namespace {

using Lines = std::vector<std::string>;
using Prepare = void (*)(SingleLinesState&);

// A second generator with the same seed replays the expected draws, so the test checks which field
// gets which draw without fixing the random values themselves.
TEST(SingleLines, StartUpSetsEachElementThenItsColourInCatalogueOrder) {
  test::ElementFixture f;
  f.random.seed(77);
  Random ref(77);
  f.pattern.colour_cursor = 40;
  f.pattern.records[cat_e(19)].colour = 0;  // black takes no colour
  // A leftover value that start-up has to overwrite: the expected state below has 0 here.
  f.states.single_lines.sliding_diamond.pause = 9;
  single_lines_randomise(f.states.single_lines, f.ctx);

  SingleLinesState want;
  want.sliding_diamond = {1, 0, 0, 0};
  want.swinging_lines = {0, 1, 0};
  want.axis_lines = {0, 1, 0};
  // An even start matters because the sizes move by 2: from an even value the walk lands exactly
  // on 0 and on the wrap at 238.
  want.outline[0] = {force_even(ref.below(238)), 0};  // E20 draws first
  want.outline[1] = {force_even(ref.below(238)), 0};
  want.fan = -238;
  EXPECT_EQ(f.states.single_lines, want);
  // Only the two outlines draw random numbers; the colours come from the sequence and leave the
  // generator alone.
  EXPECT_EQ(f.random.draws(), 2u);
  // Five colours for six elements: black E19 is skipped without using up an entry, so E20 gets
  // entry 42 and the cursor ends at 45, not 46.
  const int16_t colours[] = {kColourSequence[40], kColourSequence[41], 0,
                             kColourSequence[42], kColourSequence[43], kColourSequence[44]};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(f.pattern.records[cat_e(17) + i].colour, colours[i]) << i;
  EXPECT_EQ(f.pattern.colour_cursor, 45);
}

// Each element started at its resting point (pause counter 0, or for E22
// just before the middle) and run until that state recurs.
TEST(SingleLines, CyclesRestsAndColourRenewals) {
  struct Case {
    const char* name;
    int member;
    Prepare setup;
    int frames;
    // Frames without drawing, counted from 1; the list must match exactly, so a rest that is one
    // frame too long or too short fails.
    std::vector<int> silent;
    // Frames on which the element takes a new colour.
    std::vector<int> renewals;
  };
  // E17 shows how the numbers arise. After 7 silent frames, frame 8 draws a=0 in a new colour, and
  // steps of 2 bring a to 238 on frame 127, where the segments also start at b=2. b reaches 236 on
  // frame 244 and jumps to -238 with the second new colour on frame 245. It is back at 0 on frame
  // 364, and a then runs from -236 to -2, which it reaches on frame 482. E22 has no rest, so its
  // cycle is just the 238 even values from -238 to 236.
  const Case cases[] = {
      {"E17 at a=-2", 0, [](SingleLinesState& s) { s.sliding_diamond = {1, -2, 0, 0}; },
       482, test::frame_range(1, 7), {8, 245}},
      {"E18 at -238", 1, [](SingleLinesState& s) { s.swinging_lines = {-238, 0, 0}; },
       489, test::frame_range(1, 13), {14, 252}},
      {"E19 at 0 inward", 2, [](SingleLinesState& s) { s.axis_lines = {0, 0, 0}; },
       258, test::frame_range(1, 19), {20, 139}},
      {"E20 at -2", 3, [](SingleLinesState& s) { s.outline[0] = {-2, 0}; },
       264, test::frame_range(1, 26), {27, 146}},
      {"E21 at -2", 4, [](SingleLinesState& s) { s.outline[1] = {-2, 0}; },
       267, test::frame_range(1, 29), {30, 149}},
      {"E22 at -2", 5, [](SingleLinesState& s) { s.fan = -2; }, 238, {}, {1, 120}},
  };
  for (const Case& c : cases) {
    test::ElementFixture f;
    c.setup(f.states.single_lines);
    // The state is handed over along with the fixture because the cycle ends when that state
    // recurs, not after a fixed number of frames.
    const auto prof = test::run_cycle(f, cat_e(17) + c.member, f.states.single_lines);
    EXPECT_EQ(prof.frames, c.frames) << c.name;
    EXPECT_EQ(prof.silent, c.silent) << c.name;
    EXPECT_EQ(prof.renewals, c.renewals) << c.name;
  }
}

// One frame's exact calls. Colour 3 before the frame; a renewal takes 10,
// the entry at colour cursor 0.
TEST(SingleLines, FramesDrawTheirFiguresInOrder) {
  struct Case {
    const char* name;
    int member;
    Prepare setup;
    Lines calls;
    // The colour stored after the frame, which can differ from the one drawn with: E22 draws in 3
    // and then stores 10.
    int16_t colour_after;
  };
  // The setups show when a position moves. E17 and E19 to E21 step first and draw the new value,
  // so 236 draws 238 or wraps to -238; E18 and E22 draw the value they were given.
  const Case cases[] = {
      {"E17 leaves its rest with the centre pixel", 0,
       [](SingleLinesState& s) { s.sliding_diamond = {1, -2, 0, 28}; },
       {"gfx_set_color 10", "gfx_move_to 0 0", "gfx_line_to 0 0", "gfx_line_to 0 0",
        "gfx_line_to 0 0", "gfx_line_to 0 0"},
       10},
      {"E17 reaching 238 draws the diamond and the first segments", 0,
       [](SingleLinesState& s) { s.sliding_diamond = {1, 236, 0, 0}; },
       {"gfx_set_color 3", "gfx_move_to 238 0", "gfx_line_to 0 238", "gfx_line_to -238 0",
        "gfx_line_to 0 -238", "gfx_line_to 238 0", "gfx_set_color 3", "gfx_move_to 238 2",
        "gfx_line_to 2 238", "gfx_move_to -2 238", "gfx_line_to -238 2", "gfx_move_to -238 -2",
        "gfx_line_to -2 -238", "gfx_move_to 2 -238", "gfx_line_to 238 -2"},
       3},
      {"E17 segments reaching the corners become corner points", 0,
       [](SingleLinesState& s) { s.sliding_diamond = {2, 238, 236, 0}; },
       {"gfx_set_color 10", "gfx_move_to -238 -238", "gfx_line_to -238 -238",
        "gfx_move_to 238 -238", "gfx_line_to 238 -238", "gfx_move_to 238 238",
        "gfx_line_to 238 238", "gfx_move_to -238 238", "gfx_line_to -238 238"},
       10},
      {"E17 segments back at b=0 close the full diamond", 0,
       [](SingleLinesState& s) { s.sliding_diamond = {2, -238, -2, 0}; },
       {"gfx_set_color 3", "gfx_move_to -238 0", "gfx_line_to 0 -238", "gfx_move_to 0 -238",
        "gfx_line_to 238 0", "gfx_move_to 238 0", "gfx_line_to 0 238", "gfx_move_to 0 238",
        "gfx_line_to -238 0"},
       3},
      {"E18 started at 0 draws the diamond of size 238", 1,
       [](SingleLinesState& s) { s.swinging_lines = {0, 1, 0}; },
       {"gfx_set_color 3", "gfx_move_to 0 238", "gfx_line_to -238 0", "gfx_move_to 0 -238",
        "gfx_line_to 238 0", "gfx_move_to 0 238", "gfx_line_to 238 0", "gfx_move_to 0 -238",
        "gfx_line_to -238 0"},
       3},
      {"E18 at 238 draws the diagonals in a new colour", 1,
       [](SingleLinesState& s) { s.swinging_lines = {238, 1, 0}; },
       {"gfx_set_color 10", "gfx_move_to 238 238", "gfx_line_to -238 -238",
        "gfx_move_to -238 -238", "gfx_line_to 238 238", "gfx_move_to -238 238",
        "gfx_line_to 238 -238", "gfx_move_to 238 -238", "gfx_line_to -238 238"},
       10},
      {"E19 arriving at the centre draws the cross", 2,
       [](SingleLinesState& s) { s.axis_lines = {-2, 0, 0}; },
       {"gfx_set_color 3", "gfx_move_to 238 0", "gfx_line_to -238 0", "gfx_move_to -238 0",
        "gfx_line_to 238 0", "gfx_move_to 0 238", "gfx_line_to 0 -238", "gfx_move_to 0 -238",
        "gfx_line_to 0 238"},
       3},
      {"E19 at the edge wraps to -238 in a new colour", 2,
       [](SingleLinesState& s) { s.axis_lines = {236, 1, 0}; },
       {"gfx_set_color 10", "gfx_move_to 238 -238", "gfx_line_to -238 -238",
        "gfx_move_to -238 238", "gfx_line_to 238 238", "gfx_move_to -238 238",
        "gfx_line_to -238 -238", "gfx_move_to 238 -238", "gfx_line_to 238 238"},
       10},
      {"E20 started at 0 grows from size 2 at once", 3,
       [](SingleLinesState& s) { s.outline[0] = {0, 0}; },
       {"gfx_set_color 3", "gfx_move_to 2 2", "gfx_line_to 2 -2", "gfx_line_to -2 -2",
        "gfx_line_to -2 2", "gfx_line_to 2 2"},
       3},
      {"E20 wraps to -238 in a new colour", 3,
       [](SingleLinesState& s) { s.outline[0] = {236, 0}; },
       {"gfx_set_color 10", "gfx_move_to -238 -238", "gfx_line_to -238 238",
        "gfx_line_to 238 238", "gfx_line_to 238 -238", "gfx_line_to -238 -238"},
       10},
      {"E21 draws a diamond", 4, [](SingleLinesState& s) { s.outline[1] = {0, 0}; },
       {"gfx_set_color 3", "gfx_move_to 2 0", "gfx_line_to 0 -2", "gfx_line_to -2 0",
        "gfx_line_to 0 2", "gfx_line_to 2 0"},
       3},
      {"E22 at -238 runs from edge middles to opposite corners", 5,
       [](SingleLinesState& s) { s.fan = -238; },
       {"gfx_set_color 3", "gfx_move_to 238 0", "gfx_line_to -238 -238", "gfx_move_to 0 238",
        "gfx_line_to -238 -238", "gfx_move_to -238 0", "gfx_line_to 238 -238",
        "gfx_move_to 0 -238", "gfx_line_to -238 238", "gfx_move_to 238 0",
        "gfx_line_to -238 238", "gfx_move_to 0 238", "gfx_line_to 238 -238",
        "gfx_move_to -238 0", "gfx_line_to 238 238", "gfx_move_to 0 -238",
        "gfx_line_to 238 238"},
       3},
      {"E22 takes its colour after drawing", 5, [](SingleLinesState& s) { s.fan = -2; },
       {"gfx_set_color 3", "gfx_move_to 238 0", "gfx_line_to -238 -2", "gfx_move_to 0 238",
        "gfx_line_to -2 -238", "gfx_move_to -238 0", "gfx_line_to 238 -2",
        "gfx_move_to 0 -238", "gfx_line_to -2 238", "gfx_move_to 238 0",
        "gfx_line_to -238 2", "gfx_move_to 0 238", "gfx_line_to 2 -238",
        "gfx_move_to -238 0", "gfx_line_to 238 2", "gfx_move_to 0 -238",
        "gfx_line_to 2 238"},
       10},
  };
  for (const Case& c : cases) {
    // A new fixture for each case puts the colour cursor back at 0; with a shared one, later
    // renewals would not give 10.
    test::ElementFixture f;
    const int cat = cat_e(17) + c.member;
    f.pattern.records[cat].colour = 3;
    c.setup(f.states.single_lines);
    EXPECT_EQ(f.step(cat), c.calls) << c.name;
    EXPECT_EQ(f.pattern.records[cat].colour, c.colour_after) << c.name;
  }
}

TEST(SingleLines, E19DrawsItsCentreCrossBeforeAndAfterItsRestInDifferentColours) {
  test::ElementFixture f;
  const int cat = cat_e(19);
  // With the middle value 1 the element leaves the centre at once, drawing size 2 on frame 1; with
  // 0 it would begin with its rest.
  f.states.single_lines.axis_lines = {0, 1, 0};
  const Lines cross = {"gfx_move_to 238 0", "gfx_line_to -238 0", "gfx_move_to -238 0",
                       "gfx_line_to 238 0", "gfx_move_to 0 238",  "gfx_line_to 0 -238",
                       "gfx_move_to 0 -238", "gfx_line_to 0 238"};
  std::vector<int> frames;
  std::vector<std::string> colours;
  // Frame 118 draws 236, frame 119 wraps to -238, and frame 238 arrives at 0. Then 19 silent
  // frames pass, and frame 258 draws the cross again.
  for (int frame = 1; frame <= 258; ++frame) {
    const Lines l = f.step(cat);
    // One colour call plus the eight calls of the cross. The size is tested first because a silent
    // frame may have no element to skip with begin() + 1.
    if (l.size() == 9 && Lines(l.begin() + 1, l.end()) == cross) {
      frames.push_back(frame);
      colours.push_back(l[0]);
    }
  }
  // An ASSERT, since the next line indexes two colours that exist only if the cross was found
  // twice.
  ASSERT_EQ(frames, (std::vector<int>{238, 258}));
  EXPECT_NE(colours[0], colours[1]);
}

}  // namespace
}  // namespace ml
