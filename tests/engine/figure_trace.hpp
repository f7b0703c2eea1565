#pragma once
// Reads element steps back as figures (each gfx_move_to starts one, drawn
// in the colour last set) and checks the parts every sweeping family
// shares: the start-up order of draws and the two-figure sweep.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "element_fixture.hpp"
#include "elements/colour_sequence.hpp"

namespace ml::test {

struct Figure {
  long colour;  // the drawing colour when the figure began
  long x, y;    // where its gfx_move_to went
};

struct Frame {
  std::vector<Figure> figures;
  int colour_sets = 0;  // gfx_set_color calls in the frame
};

inline Frame read_frame(const std::vector<std::string>& lines) {
  Frame fr;
  long colour = -1;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    std::string name;
    in >> name;
    if (name == "gfx_set_color") {
      in >> colour;
      ++fr.colour_sets;
    } else if (name == "gfx_move_to") {
      Figure fig{colour, 0, 0};
      in >> fig.x >> fig.y;
      fr.figures.push_back(fig);
    }
  }
  return fr;
}

// The `n`th colour of the sequence from `cursor` on.
inline long colour_after(uint8_t cursor, int n) {
  return kColourSequence[static_cast<uint8_t>(cursor + n)];
}

// Start-up randomisation of a family of eight members from catalogue index
// `first_cat`: each member in order gets `rule(reference, i)` (drawing from
// a generator seeded like the program's), then the next colour unless its
// colour is 0. Members 2 and 5 are black here and must keep colour 0.
template <class Randomise, class Start, class Rule>
void expect_startup(int first_cat, Randomise randomise, Start start_of, Rule rule) {
  for (uint32_t seed : {1u, 4711u, 65535u}) {
    ElementFixture f;
    f.random.seed(seed);
    Random reference(seed);
    const uint8_t cursor = 250;  // wraps through 255 to 0 on the way
    f.pattern.colour_cursor = cursor;
    f.pattern.records[first_cat + 2].colour = 0;
    f.pattern.records[first_cat + 5].colour = 0;
    randomise(f);
    int taken = 0;
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(start_of(f, i), rule(reference, i)) << "seed " << seed << " member " << i;
      const bool black = i == 2 || i == 5;
      EXPECT_EQ(f.pattern.records[first_cat + i].colour, black ? 0 : colour_after(cursor, taken++))
          << "seed " << seed << " member " << i;
      EXPECT_EQ(f.pattern.records[first_cat + i].cycling, 0);
    }
    EXPECT_EQ(f.pattern.colour_cursor, static_cast<uint8_t>(cursor + taken));
    EXPECT_EQ(f.random.draws(), reference.draws()) << "seed " << seed;
    EXPECT_TRUE(f.out.empty()) << "start-up draws nothing";
  }
}

// A colour mode of a member under test.
struct Mode {
  uint8_t cycling;
  int16_t colour;
};
inline constexpr Mode kCyclingMode{1, 5};
inline constexpr Mode kFixedMode{0, 5};
inline constexpr Mode kBlackMode{0, 0};

// One cycle (`bound` frames) of a family that draws two figures a frame,
// sizes one apart, the size being the x of each gfx_move_to. Every size
// from -bound to bound - 1 is drawn once; the frames whose first figure is
// bound - 1 or -1 are the turn points, where a cycling member sets its new
// colour right before the second figure.
template <class Phase>
void expect_paired_sweep(int cat, Phase phase_of, int16_t bound, int16_t start, Mode mode) {
  ElementFixture f;
  f.pattern.records[cat] = ElementRecord{1, 0, mode.cycling, mode.colour};
  const uint8_t cursor = 40;
  f.pattern.colour_cursor = cursor;
  phase_of(f) = start;
  std::set<long> sizes;
  long colour = mode.colour;
  int turns = 0;
  for (int frame = 0; frame < bound; ++frame) {
    const Frame fr = read_frame(f.step(cat));
    ASSERT_EQ(fr.figures.size(), 2u) << "frame " << frame;
    const Figure& first = fr.figures[0];
    const Figure& second = fr.figures[1];
    EXPECT_NE(first.x % 2, 0) << "frame " << frame;
    EXPECT_EQ(second.x, first.x == bound - 1 ? -bound : first.x + 1);
    EXPECT_TRUE(sizes.insert(first.x).second) << first.x << " drawn twice";
    EXPECT_TRUE(sizes.insert(second.x).second) << second.x << " drawn twice";
    const bool turn = mode.cycling == 1 && (first.x == bound - 1 || first.x == -1);
    EXPECT_EQ(first.colour, colour) << "frame " << frame;
    if (turn) colour = colour_after(cursor, turns++);
    EXPECT_EQ(second.colour, colour) << "frame " << frame;
    EXPECT_EQ(fr.colour_sets, turn ? 2 : 1) << "frame " << frame;
  }
  EXPECT_EQ(sizes.size(), 2u * static_cast<unsigned>(bound));
  EXPECT_EQ(*sizes.begin(), -bound);
  EXPECT_EQ(*sizes.rbegin(), bound - 1);
  EXPECT_EQ(phase_of(f), start) << "a cycle takes bound frames";
  EXPECT_EQ(turns, mode.cycling == 1 ? 2 : 0);
  EXPECT_EQ(f.pattern.colour_cursor, static_cast<uint8_t>(cursor + turns));
  EXPECT_EQ(f.pattern.records[cat].colour, colour);
}

}  // namespace ml::test
