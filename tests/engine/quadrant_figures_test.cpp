/*
 * Checks the elements E39 to E43 by stepping them one frame at a time and comparing the drawing
 * calls, which come back as lines of text. Member i of the group has its place at index i of
 * position and pause and its record at cat_e(39) + i. Tests set that state by hand on a fresh
 * fixture, so none depends on another. Calls are compared as text, or parsed by segments() and,
 * where drawing order does not matter, normalised by undirected().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cycle_profile.hpp"
#include "element_fixture.hpp"
#include "elements/quadrant_figures.hpp"

namespace ml {
namespace {

using Lines = std::vector<std::string>;

struct Seg {
  int x1, y1, x2, y2;
};

// The move_to / line_to pairs of a frame of segments, after its set_color.
std::vector<Seg> segments(const Lines& l) {
  std::vector<Seg> v;
  for (std::size_t i = 1; i + 1 < l.size(); i += 2) {
    std::istringstream m(l[i]), t(l[i + 1]);
    std::string a, b;
    Seg s{};
    m >> a >> s.x1 >> s.y1;
    t >> b >> s.x2 >> s.y2;
    EXPECT_EQ(a, "gfx_move_to");
    EXPECT_EQ(b, "gfx_line_to");
    v.push_back(s);
  }
  return v;
}

// Segments as undirected, sorted, so that doubles show up side by side.
std::vector<std::array<int, 4>> undirected(const std::vector<Seg>& segs) {
  std::vector<std::array<int, 4>> v;
  for (const Seg& s : segs) {
    std::array<int, 4> a{s.x1, s.y1, s.x2, s.y2}, b{s.x2, s.y2, s.x1, s.y1};
    // Of the two directions the smaller array is kept, so 5,0 to 1,0 and 1,0 to 5,0 both become
    // {1, 0, 5, 0}.
    v.push_back(std::min(a, b));
  }
  std::sort(v.begin(), v.end());
  return v;
}

TEST(QuadrantFigures, StartUpSetsPositionsAndColoursWithoutRandomDraws) {
  test::ElementFixture f;
  auto& s = f.states.quadrant_figures;
  s.pause = {7, 7, 7, 7, 7};
  s.direction = 0;
  f.pattern.colour_cursor = 100;
  f.pattern.records[cat_e(41)].colour = 0;  // black takes no colour
  quadrant_figures_randomise(s, f.ctx);
  EXPECT_EQ(s.position, (std::array<int16_t, 5>{-119, 0, 0, 0, 0}));
  EXPECT_EQ(s.pause, (std::array<uint8_t, 5>{}));
  EXPECT_EQ(s.direction, 1);
  EXPECT_EQ(f.random.draws(), 0u);
  // Four colours are taken from 100 on. Black E41 uses none up, so E42 gets entry 102 and the
  // cursor ends at 104.
  const int16_t colours[] = {kColourSequence[100], kColourSequence[101], 0,
                             kColourSequence[102], kColourSequence[103]};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(f.pattern.records[cat_e(39) + i].colour, colours[i]) << i;
  EXPECT_EQ(f.pattern.colour_cursor, 104);
}

// Each member started where its rest begins (pause counter 0) and run until
// that state recurs.
TEST(QuadrantFigures, CyclesRestsAndTurnPoints) {
  struct Case {
    const char* name;
    int member;
    int16_t position;
    uint8_t direction;
    uint8_t cycling;
    int frames;
    std::vector<int> silent;
    std::vector<int> renewals;
  };
  // Frames count from 1. E39 draws 242 - 4 = 238 frames. E40 to E42 draw 239 each: 120 for 0 to
  // 119, then 119 for -119 to -1, so the second colour comes 120 frames after the first, at the
  // wrap. E43 draws 507 - 31 = 476, both ends once and the 237 phases between them twice, with 238
  // frames from one colour to the next.
  const Case cases[] = {
      {"E39", 0, 119, 1, 1, 242, test::frame_range(1, 4), {5}},
      {"E39 not cycling", 0, 119, 1, 0, 242, test::frame_range(1, 4), {}},
      {"E40", 1, 0, 1, 1, 250, test::frame_range(1, 11), {12, 132}},
      {"E41", 2, 0, 1, 1, 256, test::frame_range(1, 17), {18, 138}},
      {"E42", 3, 0, 1, 1, 267, test::frame_range(1, 28), {29, 149}},
      {"E43 arriving backward", 4, -119, 0, 1, 507, test::frame_range(1, 31), {32, 270}},
  };
  for (const Case& c : cases) {
    test::ElementFixture f;
    const int cat = cat_e(39) + c.member;
    f.cycling(cat, 3);
    f.pattern.records[cat].cycling = c.cycling;
    f.states.quadrant_figures.position[c.member] = c.position;
    f.states.quadrant_figures.direction = c.direction;
    const auto prof = test::run_cycle(f, cat, f.states.quadrant_figures);
    EXPECT_EQ(prof.frames, c.frames) << c.name;
    EXPECT_EQ(prof.silent, c.silent) << c.name;
    EXPECT_EQ(prof.renewals, c.renewals) << c.name;
    if (c.cycling == 0) {
      EXPECT_EQ(f.pattern.records[cat].colour, 3);
    }
  }
}

TEST(QuadrantFigures, E40EndsItsRestWithAPointAtEveryQuadrantCentre) {
  test::ElementFixture f;
  f.cycling(cat_e(40), 3);
  // 44 is four for each of E40's 11 silent frames, so this step is frame 12 of the cycle: it draws
  // p = 0 and renews the colour, hence 10 and not 3.
  f.states.quadrant_figures.pause[1] = 44;  // the last resting frame
  Lines want = {"gfx_set_color 10"};
  for (const char* c : {"119 119", "-119 119", "-119 -119", "119 -119"}) {
    want.push_back(std::string("gfx_move_to ") + c);
    for (int i = 0; i < 4; ++i) want.push_back(std::string("gfx_line_to ") + c);
  }
  EXPECT_EQ(f.step(cat_e(40)), want);
}

TEST(QuadrantFigures, E41At119OutlinesTheQuadrantSquares) {
  test::ElementFixture f;
  f.cycling(cat_e(41), 3);
  f.states.quadrant_figures.position[2] = 119;
  // Each square starts at its quadrant's centre plus (119, 119) and closes there with its fifth
  // point. For the centre (-119, 119) that is (0, 238).
  const Lines want = {
      "gfx_set_color 3",
      "gfx_move_to 238 238", "gfx_line_to 0 238", "gfx_line_to 0 0",
      "gfx_line_to 238 0", "gfx_line_to 238 238",
      "gfx_move_to 0 238", "gfx_line_to -238 238", "gfx_line_to -238 0",
      "gfx_line_to 0 0", "gfx_line_to 0 238",
      "gfx_move_to 0 0", "gfx_line_to -238 0", "gfx_line_to -238 -238",
      "gfx_line_to 0 -238", "gfx_line_to 0 0",
      "gfx_move_to 238 0", "gfx_line_to 0 0", "gfx_line_to 0 -238",
      "gfx_line_to 238 -238", "gfx_line_to 238 0"};
  EXPECT_EQ(f.step(cat_e(41)), want);
  EXPECT_EQ(f.states.quadrant_figures.position[2], 120);  // wraps next frame
}

TEST(QuadrantFigures, E42DoublesItsLinesAtTheMiddleAndTheEnd) {
  using U = std::vector<std::array<int, 4>>;
  struct Case {
    int16_t p;
    U lines;
  };
  // The lines stand at -119 - p, -119 + p, 119 - p and 119 + p on both axes. At 0 they pair up on
  // -119 and 119; at 119 the two inner ones meet on 0.
  const Case cases[] = {
      {0, {{-238, -119, 238, -119}, {-238, -119, 238, -119}, {-238, 119, 238, 119},
           {-238, 119, 238, 119}, {-119, -238, -119, 238}, {-119, -238, -119, 238},
           {119, -238, 119, 238}, {119, -238, 119, 238}}},
      {119, {{-238, -238, 238, -238}, {-238, 0, 238, 0}, {-238, 0, 238, 0},
             {-238, 238, 238, 238}, {-238, -238, -238, 238}, {0, -238, 0, 238},
             {0, -238, 0, 238}, {238, -238, 238, 238}}},
  };
  for (const Case& c : cases) {
    test::ElementFixture f;
    f.cycling(cat_e(42), 3);
    f.states.quadrant_figures.position[3] = c.p;
    f.states.quadrant_figures.pause[3] = 112;  // p = 0 ends its rest at once
    U want = c.lines;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(undirected(segments(f.step(cat_e(42)))), want) << c.p;
  }
}

// Comparing vectors of Seg needs this. It sits in Seg's own namespace so that argument-dependent
// lookup finds it from inside the standard library.
bool operator==(const Seg& a, const Seg& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// The 16-segment figures at p = 5, where every coordinate term differs:
// order and direction of each segment as drawn.
TEST(QuadrantFigures, SixteenSegmentFiguresDrawInTableOrder) {
  struct Case {
    int member;
    std::vector<Seg> segs;
  };
  // With p = 5 the coordinates are 119 + 5 = 124, 119 - 5 = 114 and the quadrant edges 0 and 238,
  // with either sign.
  const Case cases[] = {
      {0, {{124, 238, 114, 0}, {114, 238, 124, 0}, {238, 124, 0, 114}, {0, 124, 238, 114},
           {-114, 238, -124, 0}, {-124, 238, -114, 0}, {0, 124, -238, 114},
           {-238, 124, 0, 114}, {-114, 0, -124, -238}, {-124, 0, -114, -238},
           {0, -114, -238, -124}, {-238, -114, 0, -124}, {124, 0, 114, -238},
           {114, 0, 124, -238}, {238, -114, 0, -124}, {0, -114, 238, -124}}},
      {4, {{124, 238, 0, 114}, {114, 0, 238, 124}, {114, 238, 238, 114}, {124, 0, 0, 124},
           {-114, 238, -238, 114}, {-124, 0, 0, 124}, {-124, 238, 0, 114},
           {-114, 0, -238, 124}, {-114, 0, -238, -124}, {-124, -238, 0, -114},
           {-124, 0, 0, -124}, {-114, -238, -238, -114}, {124, 0, 0, -124},
           {114, -238, 238, -114}, {114, 0, 238, -124}, {124, -238, 0, -114}}},
  };
  for (const Case& c : cases) {
    test::ElementFixture f;
    const int cat = cat_e(39) + c.member;
    f.cycling(cat, 3);
    f.states.quadrant_figures.position[c.member] = 5;
    f.states.quadrant_figures.direction = 1;
    const Lines l = f.step(cat);
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], "gfx_set_color 3");
    EXPECT_EQ(segments(l), c.segs) << c.member;
    EXPECT_EQ(f.states.quadrant_figures.position[c.member], 6);
  }
}

TEST(QuadrantFigures, E43RunsForwardAndBackWithoutRepeatingItsEnds) {
  test::ElementFixture f;
  const int cat = cat_e(43);
  f.cycling(cat, 3);
  quadrant_figures_randomise(f.states.quadrant_figures, f.ctx);
  std::vector<int> drawn;  // p, read from segment 1's start (m + p, S)
  // Two whole cycles of 507 frames, so each end has to turn up twice although the run starts in
  // the middle, at 0.
  for (int frame = 0; frame < 2 * 507; ++frame) {
    const Lines l = f.step(cat);
    // Resting frames are left out, so the difference of one is required across a rest as well.
    if (l.empty()) continue;
    const auto segs = segments(l);
    ASSERT_EQ(segs.size(), 16u);
    drawn.push_back(segs[0].x1 - 119);
  }
  ASSERT_EQ(drawn.front(), 0);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), -119), 2);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 119), 2);
  for (std::size_t i = 1; i < drawn.size(); ++i)
    ASSERT_EQ(std::abs(drawn[i] - drawn[i - 1]), 1) << i;  // also never -119 twice
}

}  // namespace
}  // namespace ml
