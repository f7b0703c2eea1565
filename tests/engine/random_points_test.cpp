#include "elements/random_points.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "element_fixture.hpp"
#include "elements/colour_sequence.hpp"
#include "elements/random_point_table.hpp"

namespace ml {
namespace {

std::string call(const char* op, int x, int y) {
  return std::string(op) + " " + std::to_string(x) + " " + std::to_string(y);
}

// The entries k, k+1 as the point a part draws first.
std::string first_call(const char* op, int k) {
  return call(op, kRandomPointTable[k], kRandomPointTable[k + 1]);
}

TEST(RandomPointTable, HoldsTheSeedOneSequenceModulo238) {
  const int first[] = {178, 46, 117, 141, 111, 153, 162, 41, 28, 40};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(kRandomPointTable[k], first[k]) << k;
  EXPECT_EQ(kRandomPointTable[19007], 204);
  for (int16_t v : kRandomPointTable) ASSERT_TRUE(v >= 0 && v <= 237);
}

TEST(RandomPoints, X1DrawsFourCrossesFromTheCursor) {
  test::ElementFixture f;
  f.pattern.point_cursor = 101;  // odd: every x from an odd entry
  auto l = f.step(cat_x(1));
  ASSERT_EQ(l.size(), 4u * 5u);
  const int16_t x = kRandomPointTable[107], y = kRandomPointTable[108];
  EXPECT_EQ(l[15], "gfx_set_color " + std::to_string(kColourSequence[3]));
  EXPECT_EQ(l[16], call("gfx_move_to", x, y));
  EXPECT_EQ(l[17], call("gfx_line_to", -x, -y));
  EXPECT_EQ(l[18], call("gfx_move_to", -x, y));
  EXPECT_EQ(l[19], call("gfx_line_to", x, -y));
  EXPECT_EQ(f.pattern.point_cursor, 109);
  EXPECT_EQ(f.random.draws(), 0u);
}

TEST(RandomPoints, X2PlotsEachPointInFourQuadrants) {
  test::ElementFixture f;
  f.pattern.point_cursor = 40;
  auto l = f.step(cat_x(2));
  ASSERT_EQ(l.size(), 64u * 5u);
  const int16_t x = kRandomPointTable[40], y = kRandomPointTable[41];
  EXPECT_EQ(l[1], call("gfx_set_pixel", x, y));
  EXPECT_EQ(l[2], call("gfx_set_pixel", -x, -y));
  EXPECT_EQ(l[3], call("gfx_set_pixel", -x, y));
  EXPECT_EQ(l[4], call("gfx_set_pixel", x, -y));
  EXPECT_EQ(l[5 * 63 + 1], first_call("gfx_set_pixel", 40 + 126));
  EXPECT_EQ(f.pattern.point_cursor, 168);
}

// Both active in one frame: X2 goes on where X1 left the cursor, after a
// restart if X1 ended at or past the limit; X2 then tests its own end.
TEST(RandomPoints, X2ContinuesFromX1InTheSameFrame) {
  struct Case {
    int16_t start;
    bool x1_restarts;
    bool x2_restarts;
  };
  const Case cases[] = {
      {100, false, false}, {18324, false, true}, {18325, true, false}, {18332, true, false}};
  for (const Case& c : cases) {
    test::ElementFixture f;
    f.pattern.records[cat_x(1)].active = 1;
    f.pattern.records[cat_x(2)].active = 1;
    f.pattern.point_cursor = c.start;
    Random expected(1);
    const int16_t x2_start = c.x1_restarts ? expected.below(33) : static_cast<int16_t>(c.start + 8);
    const int16_t end = c.x2_restarts ? expected.below(33) : static_cast<int16_t>(x2_start + 128);
    element_pass(f.states, f.ctx);
    auto l = f.lines();
    ASSERT_EQ(l.size(), 4u * 5u + 64u * 5u);
    EXPECT_EQ(l[16], first_call("gfx_move_to", c.start + 6)) << c.start;
    EXPECT_EQ(l[21], first_call("gfx_set_pixel", x2_start)) << c.start;
    EXPECT_EQ(f.pattern.point_cursor, end) << c.start;
    EXPECT_EQ(f.random.draws(), expected.draws()) << c.start;
  }
}

TEST(RandomPoints, X2AtTheLimitRestartsAfterItsLastPoint) {
  test::ElementFixture f;
  f.pattern.point_cursor = 18332;
  auto l = f.step(cat_x(2));
  EXPECT_EQ(l[5 * 63 + 1], first_call("gfx_set_pixel", 18332 + 126));  // entry 18459
  Random expected(1);
  EXPECT_EQ(f.pattern.point_cursor, expected.below(33));
}

// X1-X8 hold no colour, not even from the start-up: every part they draw
// takes the next colour of the sequence, black included, and sets it.
TEST(XFigures, TakeTheirColoursFromTheSequenceEveryFrame) {
  struct Case {
    int x;
    int colours;
  };
  const Case cases[] = {{1, 4}, {2, 64}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}};
  for (const Case& c : cases) {
    test::ElementFixture f;
    startup_randomisation(f.states, f.ctx, 7);
    f.pattern.colour_cursor = 250;  // the cursor wraps within X2's frame
    auto l = f.step(cat_x(c.x));
    std::vector<std::string> colours;
    for (auto& s : l)
      if (s.rfind("gfx_set_color", 0) == 0) colours.push_back(s);
    ASSERT_EQ(colours.size(), static_cast<size_t>(c.colours)) << "X" << c.x;
    for (int k = 0; k < c.colours; ++k)
      EXPECT_EQ(colours[k], "gfx_set_color " + std::to_string(kColourSequence[(250 + k) % 256]));
    EXPECT_EQ(f.pattern.colour_cursor, (250 + c.colours) % 256) << "X" << c.x;
    EXPECT_EQ(f.pattern.records[cat_x(c.x)].colour, 1) << "X" << c.x;
  }
}

}  // namespace
}  // namespace ml
