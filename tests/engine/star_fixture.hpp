#pragma once
// Helpers for the star families' tests: one frame with the colours and
// insets it took, placing a member on its sweep, and the check of a whole
// cycle (rest, restart, out to the bound, back in) that all three families
// share.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "element_fixture.hpp"
#include "elements/star_sweep.hpp"

namespace ml::test {

struct StarFrame {
  std::vector<std::string> lines;
  int colours;  // colours taken in the frame
  int insets;   // insets taken in the frame
};

inline StarFrame star_frame(ElementFixture& f, int cat) {
  const uint8_t colour0 = f.pattern.colour_cursor, inset0 = f.pattern.inset_cursor;
  StarFrame fr{f.step(cat), 0, 0};
  fr.colours = static_cast<uint8_t>(f.pattern.colour_cursor - colour0);
  fr.insets = static_cast<uint8_t>(f.pattern.inset_cursor - inset0);
  return fr;
}

// The two numbers of a trace line such as "gfx_line_to 3 -4".
inline std::pair<int, int> coords(const std::string& line) {
  std::istringstream in(line);
  std::string name;
  int x = 0, y = 0;
  in >> name >> x >> y;
  return {x, y};
}

// Puts a member where its next step draws radius r: coming in from r + 2
// for r = 0 (the outward sweep never draws 0 but after a rest), going out
// from r - 2 otherwise.
inline void place(StarSweep& s, int16_t r) {
  s.pause = 0;
  if (r == 0) {
    s.radius = 2;
    s.direction = StarDirection::inward;
  } else {
    s.radius = static_cast<int16_t>(r - 2);
    s.direction = StarDirection::outward;
  }
}

// The closed outline through the corners, as the trace shows it.
inline std::vector<std::string> outline(const std::vector<std::pair<int, int>>& corners) {
  auto call = [](const char* name, std::pair<int, int> p) {
    return std::string(name) + " " + std::to_string(p.first) + " " + std::to_string(p.second);
  };
  std::vector<std::string> v{call("gfx_move_to", corners.front())};
  for (std::size_t i = 1; i < corners.size(); ++i) v.push_back(call("gfx_line_to", corners[i]));
  v.push_back(call("gfx_line_to", corners.front()));
  return v;
}

// The figure a member draws at radius r with inset v, in colour 6 and
// without colour cycling (so the bound's turn leaves the colour alone).
inline std::vector<std::string> figure_at(ElementFixture& f, int cat, StarSweep& sweep,
                                          int16_t& inset, int16_t r, int16_t v) {
  f.pattern.records[cat] = {1, 0, 0, 6};
  place(sweep, r);
  inset = v;
  std::vector<std::string> lines = f.step(cat);
  if (lines.empty() || lines.front() != "gfx_set_color 6") return lines;
  return {lines.begin() + 1, lines.end()};
}

struct CycleCase {
  int member;
  int bound;
  int rest_frames;    // frames without drawing at the centre
  int lag_threshold;  // nothing is drawn below this radius (0: always drawn)
};

// From the frame that drew radius 0 inward: the rest, the restart frame
// (colour when cycling, and the inset in any case), radii 0 ... B out with
// the colour turning at B, then B - 2 ... 0 in, then the rest again. The
// inset cursor stands on a 0, so every figure starts at (r, something).
// `lines` is the number of calls a drawing frame makes.
inline void check_cycle(ElementFixture& f, int cat, StarSweep& sweep, const CycleCase& c,
                        bool cycling, std::size_t lines) {
  f.pattern.records[cat] = {1, 0, static_cast<uint8_t>(cycling ? 1 : 0), 9};
  f.pattern.colour_cursor = 250;
  f.pattern.inset_cursor = 0;
  sweep = {0, StarDirection::inward, 0};
  const std::string where = "member " + std::to_string(c.member) +
                            (cycling ? " cycling" : " fixed colour");
  for (int i = 0; i < c.rest_frames; ++i) {
    const StarFrame fr = star_frame(f, cat);
    ASSERT_TRUE(fr.lines.empty()) << where << ", rest frame " << i;
    ASSERT_EQ(fr.colours + fr.insets, 0) << where;
  }
  auto expect_radius = [&](int r, const StarFrame& fr) {
    if (r < c.lag_threshold) {
      EXPECT_TRUE(fr.lines.empty()) << where << ", r " << r;
      return;
    }
    ASSERT_EQ(fr.lines.size(), lines) << where << ", r " << r;
    EXPECT_EQ(coords(fr.lines[1]).first, r) << where;
  };
  const StarFrame restart = star_frame(f, cat);
  EXPECT_EQ(restart.colours, cycling ? 1 : 0) << where;
  EXPECT_EQ(restart.insets, 1) << where;
  expect_radius(0, restart);
  for (int r = 2; r <= c.bound; r += 2) {
    const StarFrame fr = star_frame(f, cat);
    EXPECT_EQ(fr.colours, cycling && r == c.bound ? 1 : 0) << where << ", r " << r;
    EXPECT_EQ(fr.insets, 0) << where;
    expect_radius(r, fr);
  }
  for (int r = c.bound - 2; r >= 0; r -= 2) {
    const StarFrame fr = star_frame(f, cat);
    EXPECT_EQ(fr.colours + fr.insets, 0) << where << ", r " << r;
    expect_radius(r, fr);
  }
  EXPECT_TRUE(star_frame(f, cat).lines.empty()) << where << ": rests again";
  EXPECT_EQ(f.pattern.records[cat].colour,
            cycling ? kColourSequence[251] : int16_t{9}) << where;
}

// Every case of a family, cycling and not; `family` gives the family's
// state in a fixture.
template <class Family>
void check_cycles(int first_cat, const std::vector<CycleCase>& cases, std::size_t lines,
                  Family family) {
  for (const CycleCase& c : cases) {
    for (bool cycling : {true, false}) {
      ElementFixture f;
      check_cycle(f, first_cat + c.member, family(f).sweep[c.member], c, cycling, lines);
    }
  }
}

struct FigureCase {
  int member;
  int16_t r;
  int16_t inset;
  std::vector<std::pair<int, int>> corners;
};

template <class Family>
void check_figures(int first_cat, const std::vector<FigureCase>& cases, Family family) {
  for (const FigureCase& c : cases) {
    ElementFixture f;
    auto& s = family(f);
    EXPECT_EQ(figure_at(f, first_cat + c.member, s.sweep[c.member], s.inset[c.member], c.r,
                        c.inset),
              outline(c.corners))
        << "member " << c.member << " r " << c.r << " inset " << c.inset;
  }
}

// Start-up: directions outward and pauses 0 before any draw; then, member
// by member, the start radius (random(B) forced even where `random_start`)
// and the next colour, skipped for a black member (here the third).
template <class Randomise>
void check_randomise(ElementFixture& f, std::array<StarSweep, 8>& sweeps, int first_cat,
                     const std::array<int, 8>& bounds, const std::array<bool, 8>& random_start,
                     Randomise randomise) {
  for (StarSweep& s : sweeps) s = {50, StarDirection::resting, 7};
  for (int i = 0; i < 8; ++i) f.pattern.records[first_cat + i].colour = i == 2 ? 0 : 1;
  f.random.seed(4321);
  f.pattern.colour_cursor = 254;
  Random expected(4321);
  randomise();
  uint8_t cursor = 254;
  for (int i = 0; i < 8; ++i) {
    const StarSweep& s = sweeps[i];
    EXPECT_EQ(s.direction, StarDirection::outward) << i;
    EXPECT_EQ(s.pause, 0) << i;
    const int16_t r = random_start[i] ? force_even(expected.below(bounds[i])) : int16_t{0};
    EXPECT_EQ(s.radius, r) << i;
    EXPECT_EQ(f.pattern.records[first_cat + i].colour, i == 2 ? 0 : kColourSequence[cursor++])
        << i;
  }
  EXPECT_EQ(f.random.draws(), expected.draws());
  EXPECT_EQ(f.pattern.colour_cursor, cursor);
}

}  // namespace ml::test
