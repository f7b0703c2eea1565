// Applying a pattern key's requests.
#include <gtest/gtest.h>

#include "element_fixture.hpp"
#include "patterns/key_table.hpp"
#include "patterns/requests.hpp"

namespace ml {
namespace {

// Plays one key press on top of the element fixture: the key's requests are written into the
// pattern and then applied.
struct RequestFixture : test::ElementFixture {
  void press(bool extended, uint8_t code) {
    // The lookup result is dereferenced unchecked, so tests may pass only keys that are in the
    // table.
    write_pattern_requests(pattern, *find_pattern_key(extended, code));
    // Clearing here leaves only the output of applying the requests for a test to inspect.
    out.clear();
    apply_pattern_requests(pattern, states, gfx);
  }
};

TEST(Requests, ColouredRequestsTakeConsecutiveColoursAndTheCursorWraps) {
  RequestFixture f;
  f.pattern.colour_cursor = 250;
  f.press(false, '[');  // 12 coloured: E10-E13 E24-E27 E53-E56
  const int coloured[] = {10, 11, 12, 13, 24, 25, 26, 27, 53, 54, 55, 56};
  // Colours are handed out in ascending element order. The first six take entries 250 to 255, E26
  // takes entry 0 and E56 takes entry 5, leaving the cursor at 6.
  for (int i = 0; i < 12; ++i) {
    const auto& r = f.pattern.records[cat_e(coloured[i])];
    EXPECT_EQ(r.colour, kColourSequence[(250 + i) % 256]) << coloured[i];
    EXPECT_EQ(r.cycling, 1);
    EXPECT_EQ(r.active, 1);
  }
  EXPECT_EQ(f.pattern.colour_cursor, (250 + 12) % 256);

  RequestFixture g;
  g.pattern.colour_cursor = 250;
  g.press(false, 'Q');  // 12 coloured too; eight of them give 250-255, 0, 1
  EXPECT_EQ(g.pattern.colour_cursor, 6);
}

TEST(Requests, BlackAndUncolouredRequestsTakeNoColour) {
  for (uint8_t key : {uint8_t{'2'}, uint8_t{'3'}, uint8_t{'A'}, uint8_t{'V'}, uint8_t{13}}) {
    RequestFixture f;
    f.pattern.colour_cursor = 77;
    f.press(false, key);
    EXPECT_EQ(f.pattern.colour_cursor, 77) << key;
  }
  RequestFixture f;
  f.press(false, 'V');  // E9-E11 black
  // Black is a fixed colour: it is stored as 0 with cycling off, and the cursor does not move for
  // it.
  EXPECT_EQ(f.pattern.records[cat_e(9)].colour, 0);
  EXPECT_EQ(f.pattern.records[cat_e(9)].cycling, 0);
  EXPECT_EQ(f.pattern.records[cat_x(1)].active, 1);
}

TEST(Requests, EverythingElseGoesOffAndAllRequestsAreZeroAfterwards) {
  RequestFixture f;
  // Everything starts active, so an element that ends inactive was really switched off by the key.
  for (auto& r : f.pattern.records) r.active = 1;
  f.pattern.records[cat_e(60)].colour = 9;
  f.pattern.records[cat_e(60)].cycling = 0;
  f.press(false, '!');
  for (int cat = 0; cat < kElementCount; ++cat) {
    const bool on = cat == cat_e(1) || cat == cat_e(23) || cat == cat_e(44);
    EXPECT_EQ(f.pattern.records[cat].active, on ? 1 : 0) << cat;
    // Requests are used up when applied; one left behind would carry over into the next key press.
    EXPECT_EQ(f.pattern.records[cat].request, 0) << cat;
  }
  // An element not requested keeps its colour and colour mode.
  EXPECT_EQ(f.pattern.records[cat_e(60)].colour, 9);
  EXPECT_EQ(f.pattern.records[cat_e(60)].cycling, 0);
  EXPECT_EQ(f.pattern.line_style_request, 0);
  EXPECT_EQ(f.lines(), std::vector<std::string>{"gfx_clear_screen 0"});
}

TEST(Requests, PatternWideRequestsAndTheirDefaults) {
  struct Case {
    bool extended;
    uint8_t code;
    uint8_t selector;
    int16_t e44, x3;
  };
  // The last two rows share code 72, which is 'H', and differ only in the extended flag, so they
  // are looked up as separate keys.
  const Case cases[] = {
      {false, ')', 5, 2, 2}, {false, '0', 3, 2, 2}, {false, 'L', 6, 2, 4},
      {false, 'e', 0, 4, 4}, {false, ',', 0, 2, 8}, {false, 'z', 0, 1, 4},
      {false, 'H', 0, 2, 2}, {true, 72, 0, 2, 2},
  };
  for (const Case& c : cases) {
    RequestFixture f;
    // The starting values differ from the defaults 0, 2 and 2, so a key that requests none of
    // them, such as 'H', shows a real reset and not a value left alone.
    f.pattern.line_style_selector = 4;
    f.pattern.e44_step = 4;
    f.pattern.x3_step = 8;
    f.press(c.extended, c.code);
    EXPECT_EQ(f.pattern.line_style_selector, c.selector) << c.code;
    EXPECT_EQ(f.pattern.e44_step, c.e44) << c.code;
    EXPECT_EQ(f.pattern.x3_step, c.x3) << c.code;
  }
}

TEST(Requests, SweepStopsWhereItIs) {
  RequestFixture f;
  sweep_start(f.states.sweep, f.ctx);
  // Set by hand to a recognisable size, so that a reset by the key press would show.
  f.states.sweep.half_size = 100;
  f.press(false, 'H');
  EXPECT_EQ(f.pattern.records[0].active, 0);
  EXPECT_EQ(f.states.sweep.half_size, 100);
}

}  // namespace
}  // namespace ml
