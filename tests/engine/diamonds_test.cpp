/*
 * Tests E9 to E16, the diamonds, whose counter grows by two a frame and has both sizes it passes
 * drawn. On reaching its bound the counter flips to the negative, then climbs through zero, and a
 * cycling element takes a new colour at both turns. One test follows whole sweeps, one compares
 * single frames call by call, and one checks the start-up values.
 */
#include <gtest/gtest.h>

#include "elements/diamonds.hpp"
#include "figure_trace.hpp"

namespace ml {
namespace {

using test::ElementFixture;

// Returns a reference so that tests can both set the counter and read it back.
int16_t& diamond_phase(ElementFixture& f, int member) { return f.states.diamonds.phase[member]; }

// The five calls for one closed outline, from the point (s, 0) round to it again. A negative s
// gives the same shape begun at the opposite corner, and 0 puts all five calls on the centre.
std::vector<std::string> diamond(int s) {
  const std::string p = std::to_string(s), m = std::to_string(-s);
  return {"gfx_move_to " + p + " 0", "gfx_line_to 0 " + m, "gfx_line_to " + m + " 0",
          "gfx_line_to 0 " + p, "gfx_line_to " + p + " 0"};
}

TEST(Diamonds, CycleDrawsEverySizeOnceTurningAtTheBoundAndTheCentre) {
  struct Case {
    int member;
    int16_t start;
    test::Mode mode;
  };
  // The starts are all even, as the counter is between frames: the beginning, mid-sweep, the last
  // step before a bound and the last before the centre.
  const Case cases[] = {
      {0, 0, test::kCyclingMode},  {0, 232, test::kCyclingMode}, {0, 100, test::kFixedMode},
      {0, -2, test::kBlackMode},   {7, 0, test::kCyclingMode},   {7, 92, test::kBlackMode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "E" << 9 + c.member << " from " << c.start);
    // The lambda names its return type because it would otherwise return a copy of the counter.
    test::expect_paired_sweep(
        cat_e(9) + c.member, [&](ElementFixture& f) -> int16_t& { return diamond_phase(f, c.member); },
        kDiamondBounds[c.member], c.start, c.mode);
  }
}

TEST(Diamonds, FramesAtTheStartTheBoundAndTheCentre) {
  // The colour expected after a renewal; its 40 must match the cursor set in the loop below.
  const std::string next = "gfx_set_color " + std::to_string(test::colour_after(40, 0));
  struct Case {
    int member;
    int16_t start;
    test::Mode mode;
    int first, second;     // sizes drawn
    bool renewed;          // gfx_set_color between the two
    int16_t stored;        // counter after the frame
  };
  const Case cases[] = {
      {0, 0, test::kCyclingMode, 1, 2, false, 2},
      {0, 232, test::kCyclingMode, 233, -234, true, -234},  // E9 at its bound
      {0, 232, test::kFixedMode, 233, -234, false, -234},
      {7, -2, test::kCyclingMode, -1, 0, true, 0},  // the centre pixel, new colour
      {7, -2, test::kBlackMode, -1, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "E" << 9 + c.member << " from " << c.start);
    ElementFixture f;
    const int cat = cat_e(9) + c.member;
    f.pattern.records[cat] = ElementRecord{1, 0, c.mode.cycling, c.mode.colour};
    f.pattern.colour_cursor = 40;
    diamond_phase(f, c.member) = c.start;
    std::vector<std::string> want = {"gfx_set_color " + std::to_string(c.mode.colour)};
    for (auto& l : diamond(c.first)) want.push_back(l);
    // The new colour comes between the two diamonds, so at 232 size 233 still has the old colour
    // and -234 the new one.
    if (c.renewed) want.push_back(next);
    for (auto& l : diamond(c.second)) want.push_back(l);
    EXPECT_EQ(f.step(cat), want);
    EXPECT_EQ(diamond_phase(f, c.member), c.stored);
    EXPECT_EQ(f.pattern.colour_cursor, c.renewed ? 41 : 40);
  }
}

TEST(Diamonds, StartUpDrawsAnEvenPhaseThenAColourPerMember) {
  test::expect_startup(
      cat_e(9), [](ElementFixture& f) { diamonds_randomise(f.states.diamonds, f.ctx); },
      [](ElementFixture& f, int i) { return diamond_phase(f, i); },
      [](Random& r, int i) {
        // Rounds an odd draw down to even, as 233 to 232, since an odd counter would step past the
        // bound and the centre.
        const int v = r.next() % kDiamondBounds[i];
        return static_cast<int16_t>(v - v % 2);  // 0 ... B - 2
      });
}

}  // namespace
}  // namespace ml
