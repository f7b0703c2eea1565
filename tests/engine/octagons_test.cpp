#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "elements/octagons.hpp"
#include "figure_trace.hpp"

namespace ml {
namespace {

using test::ElementFixture;

int16_t& octagon_phase(ElementFixture& f, int member) { return f.states.octagons.phase[member]; }

// A full sweep from `start`: B frames, each phase of the member's parity
// from -B to B - 2 drawn once (the x of the octagon's first point), a new
// colour in the frame that draws -B and in the one that draws M.
TEST(Octagons, CycleDrawsEveryPhaseOnceTurningAtTheWrapAndTheMiddle) {
  struct Case {
    int member;
    int16_t start;
    test::Mode mode;
  };
  const Case cases[] = {
      {0, 0, test::kCyclingMode},   {0, 226, test::kFixedMode}, {1, -1, test::kCyclingMode},
      {1, -3, test::kBlackMode},    {1, 207, test::kCyclingMode}, {6, 50, test::kCyclingMode},
      {7, 87, test::kFixedMode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "E" << 23 + c.member << " from " << c.start);
    const PhaseMember& m = kOctagonMembers[c.member];
    const int cat = cat_e(23) + c.member;
    ElementFixture f;
    f.pattern.records[cat] = ElementRecord{1, 0, c.mode.cycling, c.mode.colour};
    f.pattern.colour_cursor = 40;
    octagon_phase(f, c.member) = c.start;
    long colour = c.mode.colour;
    int turns = 0, drawn = 0;
    std::set<long> phases;
    for (int frame = 0; frame < m.bound; ++frame) {
      const test::Frame fr = test::read_frame(f.step(cat));
      ASSERT_EQ(fr.figures.size(), 1u);
      ASSERT_EQ(fr.colour_sets, 1);
      const long p = fr.figures[0].x;
      EXPECT_EQ((p % 2 + 2) % 2, m.bound % 2) << p;
      EXPECT_TRUE(p >= -m.bound && p <= m.bound - 2) << p;
      drawn += phases.insert(p).second;
      if (c.mode.cycling == 1 && (p == -m.bound || p == m.middle))
        colour = test::colour_after(40, turns++);
      EXPECT_EQ(fr.figures[0].colour, colour) << p;
    }
    EXPECT_EQ(drawn, m.bound);
    EXPECT_EQ(octagon_phase(f, c.member), c.start);
    EXPECT_EQ(turns, c.mode.cycling == 1 ? 2 : 0);
    EXPECT_EQ(f.pattern.colour_cursor, 40 + turns);
  }
}

// The nine points of one frame, for odd and even members and both signs:
// h is p halved and rounded down, so odd negative phases have flat sides
// one pixel longer than the positive phase of the same size.
TEST(Octagons, FiguresRoundTheHalfPhaseDown) {
  using Points = std::array<std::pair<int, int>, 9>;
  struct Case {
    int member;
    int16_t stored;
    int colours;  // taken in the frame
    Points points;
  };
  const Case cases[] = {
      // E23 at 0: everything at the centre, in the new colour.
      {0, -2, 1, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}},
      // E23 wraps to -228: the largest octagon, in the new colour.
      {0, 226, 1, {{{-228, -114}, {-114, -228}, {114, -228}, {228, -114}, {228, 114},
                    {114, 228}, {-114, 228}, {-228, 114}, {-228, -114}}}},
      // E24 at 1 (h 0): the diamond, at its middle point.
      {1, -1, 1, {{{1, 0}, {0, 1}, {0, 1}, {-1, 0}, {-1, 0}, {0, -1}, {0, -1}, {1, 0}, {1, 0}}}},
      // E24 at -1 (h -1): the outline of the 3 x 3 square.
      {1, -3, 0, {{{-1, -1}, {-1, -1}, {1, -1}, {1, -1}, {1, 1}, {1, 1}, {-1, 1}, {-1, 1},
                   {-1, -1}}}},
      // E24 wraps to -209 (h -105): flat sides from -105 to 105.
      {1, 207, 1, {{{-209, -105}, {-105, -209}, {105, -209}, {209, -105}, {209, 105},
                    {105, 209}, {-105, 209}, {-209, 105}, {-209, -105}}}},
      // E24 at -207 (h -104) and at 207 (h 103).
      {1, -209, 0, {{{-207, -104}, {-104, -207}, {104, -207}, {207, -104}, {207, 104},
                     {104, 207}, {-104, 207}, {-207, 104}, {-207, -104}}}},
      {1, 205, 0, {{{207, 103}, {103, 207}, {-103, 207}, {-207, 103}, {-207, -103},
                    {-103, -207}, {103, -207}, {207, -103}, {207, 103}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "E" << 23 + c.member << " stored at " << c.stored);
    ElementFixture f;
    const int cat = cat_e(23) + c.member;
    f.cycling(cat, 5);
    f.pattern.colour_cursor = 40;
    octagon_phase(f, c.member) = c.stored;
    const long colour = c.colours == 1 ? test::colour_after(40, 0) : 5;
    std::vector<std::string> want = {"gfx_set_color " + std::to_string(colour)};
    for (std::size_t i = 0; i < c.points.size(); ++i)
      want.push_back((i == 0 ? "gfx_move_to " : "gfx_line_to ") + std::to_string(c.points[i].first) +
                     " " + std::to_string(c.points[i].second));
    EXPECT_EQ(f.step(cat), want);
    EXPECT_EQ(octagon_phase(f, c.member), c.points[0].first);
    EXPECT_EQ(f.pattern.colour_cursor, 40 + c.colours);
  }
}

TEST(Octagons, MembersTurningInOneFrameTakeColoursInCatalogueOrder) {
  ElementFixture f;
  f.cycling(cat_e(23), 5);
  f.cycling(cat_e(24), 5);
  octagon_phase(f, 0) = 226;  // wraps
  octagon_phase(f, 1) = -1;   // middle point
  f.pattern.colour_cursor = 255;
  element_pass(f.states, f.ctx);
  EXPECT_EQ(f.pattern.records[cat_e(23)].colour, kColourSequence[255]);
  EXPECT_EQ(f.pattern.records[cat_e(24)].colour, kColourSequence[0]);
  EXPECT_EQ(f.pattern.colour_cursor, 1);
}

TEST(Octagons, StartUpDrawsAPhaseOfTheBoundsParityThenAColourPerMember) {
  test::expect_startup(
      cat_e(23), [](ElementFixture& f) { octagons_randomise(f.states.octagons, f.ctx); },
      [](ElementFixture& f, int i) { return octagon_phase(f, i); },
      [](Random& r, int i) {
        const int b = kOctagonMembers[i].bound;
        const int v = r.next() % b;
        // Odd bounds: random(B) - 2 made odd, -1 ... B - 2; even: made even.
        return static_cast<int16_t>(b % 2 == 1 ? (v - 2) | 1 : v - v % 2);
      });
}

}  // namespace
}  // namespace ml
