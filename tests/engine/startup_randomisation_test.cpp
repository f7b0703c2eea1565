// The start-up randomisation across all families: the cursors come first,
// then every element in catalogue order takes its start values and colour.
#include <gtest/gtest.h>

#include "element_fixture.hpp"

namespace ml {
namespace {

TEST(StartupRandomisation, CursorsFirstThenColoursInCatalogueOrder) {
  for (const uint16_t seed : {uint16_t{0}, uint16_t{1}, uint16_t{7}, uint16_t{12345}, uint16_t{65535}}) {
    test::ElementFixture f;
    startup_randomisation(f.states, f.ctx, seed);
    Random r(seed);
    const uint8_t colour_cursor = static_cast<uint8_t>(r.below(256));
    EXPECT_EQ(f.pattern.inset_cursor, static_cast<uint8_t>(r.below(256))) << seed;
    EXPECT_EQ(f.pattern.point_cursor, r.below(256)) << seed;
    // Every element holding a colour took one, in catalogue order.
    int k = 0;
    for (int cat = 0; cat < kElementCount; ++cat) {
      if (!has_colour(cat)) continue;
      EXPECT_EQ(f.pattern.records[cat].colour, kColourSequence[(colour_cursor + k) % 256])
          << "seed " << seed << " element at " << cat;
      ++k;
    }
    EXPECT_EQ(k, 75);
    EXPECT_EQ(f.pattern.colour_cursor, static_cast<uint8_t>(colour_cursor + 75));
    EXPECT_EQ(f.states.sweep.half_size, 238);
    EXPECT_TRUE(f.out.empty()) << "nothing is drawn";
    for (const ElementRecord& rec : f.pattern.records) {
      EXPECT_EQ(rec.cycling, 0);
      EXPECT_EQ(rec.active, 0);
    }
  }
}

TEST(StartupRandomisation, DrawsOneNumberPerRandomStart) {
  // Three cursors, then one draw for each element with a random start:
  // E1-E16, E20, E21, E23-E31, E33, E35, E37, E52-E75.
  test::ElementFixture f;
  const uint64_t before = f.random.draws();
  startup_randomisation(f.states, f.ctx, 4242);
  const int random_starts = 16 + 2 + 8 + 4 + 8 + 8 + 8;
  EXPECT_EQ(f.random.draws() - before, 3u + random_starts);
}

TEST(StartupRandomisation, BlackElementsKeepBlack) {
  test::ElementFixture f;
  f.pattern.records[cat_e(5)].colour = 0;
  f.pattern.records[cat_e(60)].colour = 0;
  startup_randomisation(f.states, f.ctx, 9);
  EXPECT_EQ(f.pattern.records[cat_e(5)].colour, 0);
  EXPECT_EQ(f.pattern.records[cat_e(60)].colour, 0);
  Random r(9);
  const uint8_t c0 = static_cast<uint8_t>(r.below(256));
  EXPECT_EQ(f.pattern.colour_cursor, static_cast<uint8_t>(c0 + 73));
}

}  // namespace
}  // namespace ml
