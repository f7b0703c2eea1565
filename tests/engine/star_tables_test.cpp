/*
 * Pins down the lengths and sampled entries of the star figures' corner tables, and the wrap of
 * the inset cursor. The pair and quad tables are indexed by half the radius, so index 119 stands
 * for r = 238. The tables named after one element hold a corner at the centre or on an axis for
 * small radii before it moves out, and their samples sit around that change and near the end of
 * the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "elements/eight_point_tables.hpp"
#include "elements/inset_table.hpp"
#include "elements/sixteen_point_tables.hpp"
#include "elements/twelve_point_tables.hpp"

namespace ml {
namespace {

// Every (index, value) sample of a table, and its length.
template <class Table, class Value>
void expect_samples(const Table& table, std::size_t size,
                    const std::vector<std::pair<int, Value>>& samples) {
  EXPECT_EQ(table.size(), size);
  for (const auto& [i, value] : samples) EXPECT_EQ(table[i], value) << "index " << i;
}

TEST(InsetTable, NextInsetReadsUnderTheCursorAndWraps) {
  EXPECT_TRUE(std::all_of(kInsetTable.begin(), kInsetTable.end(),
                          [](int16_t v) { return v >= 0 && v <= 2; }));
  PatternState p;
  p.inset_cursor = 253;
  // An entry is read before the cursor moves on, and after 255 the cursor returns to 0, so seven
  // reads from 253 leave it at 4.
  const int16_t expected[] = {0, 1, 0, 0, 1, 1, 2};  // entries 253-255, then 0-3
  for (int16_t v : expected) EXPECT_EQ(next_inset(p), v);
  EXPECT_EQ(p.inset_cursor, 4);
}

// The values are at or below index / sqrt(2) cut to a whole number: 10 gives 6, not 7, and 170
// gives 119, not 120. Recomputing the table by that formula would change it.
TEST(StarTables, DiagonalTable) {
  expect_samples<OctagonTable, int16_t>(
      kDiagonalTable, 385,
      {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 3}, {10, 6}, {100, 70}, {170, 119},
       {238, 168}, {384, 271}});
}

// These samples fit index * (sqrt(2) - 1) cut to a whole number: 238 gives 98.58 and holds 98.
TEST(StarTables, SideTable) {
  expect_samples<OctagonTable, int16_t>(
      kSideTable, 385,
      {{0, 0}, {2, 0}, {3, 1}, {5, 2}, {10, 4}, {100, 41}, {170, 70}, {238, 98}, {384, 159}});
}

using Pairs = std::vector<std::pair<int, CornerPair>>;

TEST(StarTables, ThirtyDegreeTable) {
  expect_samples(kThirtyDegreeTable, 193,
                 Pairs{{0, {0, 0}}, {1, {0, 0}}, {2, {2, 1}}, {3, {3, 2}}, {4, {5, 3}},
                       {10, {16, 9}}, {40, {68, 39}}, {89, {152, 88}}, {119, {204, 118}},
                       {192, {331, 191}}});
}

TEST(StarTables, FifteenDegreeTable) {
  expect_samples(kFifteenDegreeTable, 193,
                 Pairs{{0, {0, 0}}, {1, {0, 0}}, {2, {1, 1}}, {3, {1, 3}}, {4, {2, 4}},
                       {10, {5, 13}}, {18, {9, 25}}, {40, {21, 57}}, {89, {47, 129}},
                       {119, {63, 173}}, {192, {102, 280}}});
}

TEST(StarTables, E61Table) {
  // The 30-degree corner stays on the axis through r = 34.
  expect_samples(kE61Table, 120,
                 Pairs{{0, {0, 0}}, {1, {0, 0}}, {17, {0, 16}}, {18, {2, 17}},
                       {119, {204, 118}}});
}

TEST(StarTables, E65Table) {
  expect_samples(kE65Table, 91,
                 Pairs{{0, {0, 0}}, {12, {0, 11}}, {13, {2, 12}}, {89, {154, 88}},
                       {90, {156, 89}}});
}

TEST(StarTables, E63Table) {
  // The 45-degree corner stays at the centre through r = 64.
  expect_samples(kE63Table, 120,
                 Pairs{{0, {0, 0}}, {10, {5, 0}}, {32, {17, 0}}, {33, {17, 2}},
                       {40, {21, 16}}, {89, {47, 114}}, {119, {63, 174}}});
}

// The second number starts moving after index 25, or r = 50, and by index 40 it is at 30 where
// E63's table has 16.
TEST(StarTables, E67Table) {
  expect_samples(kE67Table, 91,
                 Pairs{{0, {0, 0}}, {10, {5, 0}}, {25, {13, 0}}, {26, {13, 2}},
                       {40, {21, 30}}, {89, {47, 128}}});
}

using Quads = std::vector<std::pair<int, CornerQuad>>;

// The first number is r itself and the others are rounded to nearest: at r = 238 the 22.5-degree
// point is 219.9 and 91.1, held as 220 and 91, and the 45-degree coordinate 168.3 is held as 168.
TEST(StarTables, TwentyTwoDegreeTable) {
  expect_samples(kTwentyTwoDegreeTable, 192,
                 Quads{{0, {0, 0, 0, 0}}, {1, {2, 2, 1, 1}}, {2, {4, 4, 2, 3}},
                       {4, {8, 7, 3, 6}}, {10, {20, 18, 8, 14}}, {40, {80, 74, 31, 57}},
                       {89, {178, 164, 68, 126}}, {119, {238, 220, 91, 168}},
                       {191, {382, 353, 146, 270}}});
}

TEST(StarTables, ElevenDegreeTable) {
  expect_samples(kElevenDegreeTable, 192,
                 Quads{{0, {0, 0, 0, 0}}, {1, {2, 0, 2, 1}}, {2, {4, 1, 3, 2}},
                       {4, {8, 2, 7, 5}}, {10, {20, 4, 17, 11}}, {40, {80, 16, 68, 45}},
                       {89, {178, 35, 151, 100}}, {119, {238, 46, 202, 134}},
                       {191, {382, 75, 324, 215}}});
}

TEST(StarTables, E69Table) {
  // The 45-degree corner stays at the centre through r = 70.
  expect_samples(kE69Table, 120,
                 Quads{{0, {0, 0, 0, 0}}, {10, {20, 18, 8, 0}}, {35, {70, 65, 27, 0}},
                       {36, {72, 67, 28, 2}}, {40, {80, 74, 31, 10}},
                       {119, {238, 220, 91, 168}}});
}

// At the last index, 89, the held-back corner has caught up: the plain 22-degree table has the
// same four numbers there.
TEST(StarTables, E73Table) {
  expect_samples(kE73Table, 90,
                 Quads{{0, {0, 0, 0, 0}}, {10, {20, 18, 8, 0}}, {40, {80, 74, 31, 28}},
                       {89, {178, 164, 68, 126}}});
}

TEST(StarTables, E71Table) {
  // The second corner's x stays on the axis through r = 36.
  expect_samples(kE71Table, 120,
                 Quads{{0, {0, 0, 0, 0}}, {10, {20, 4, 0, 11}}, {18, {36, 7, 0, 20}},
                       {40, {80, 16, 44, 45}}, {119, {238, 46, 202, 134}}});
}

// Close to the plain 11-degree table at the end but not a copy of it: the third number at index 89
// is 150 here and 151 there.
TEST(StarTables, E75Table) {
  expect_samples(kE75Table, 90,
                 Quads{{0, {0, 0, 0, 0}}, {10, {20, 4, 0, 11}}, {40, {80, 16, 52, 45}},
                       {89, {178, 35, 150, 100}}});
}

}  // namespace
}  // namespace ml
