// E1-E8, the concentric circles.
#include <gtest/gtest.h>

#include <string>

#include "element_fixture.hpp"
#include "elements/circles.hpp"

namespace ml {
namespace {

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
