// Facts about the table of pattern keys.
#include <gtest/gtest.h>

#include <set>

#include "patterns/key_table.hpp"

namespace ml {
namespace {

TEST(KeyTable, Has117DistinctKeys) {
  std::set<std::pair<bool, int>> keys;
  int characters = 0;
  for (const PatternKeyRow& r : pattern_key_rows()) {
    keys.insert({r.extended, r.code});
    // Counts rows, not set entries, so a doubled character row shows as 97 even though the set
    // hides it. The 117 keys less these 96 leave 21 extended ones.
    characters += !r.extended;
  }
  EXPECT_EQ(keys.size(), 117u);
  EXPECT_EQ(characters, 96);  // Enter and 32-126
  for (int c = 32; c <= 126; ++c) EXPECT_NE(find_pattern_key(false, static_cast<uint8_t>(c)), nullptr) << c;
  EXPECT_EQ(find_pattern_key(false, 27), nullptr);
  EXPECT_EQ(find_pattern_key(true, 59), nullptr);  // F1 is not a pattern key
}

TEST(KeyTable, ExclamationAndSemicolonAreTheSamePattern) {
  const auto* a = find_pattern_key(false, '!');
  const auto* b = find_pattern_key(false, ';');
  EXPECT_EQ(a->element, b->element);
  // A request of 2 switches an element on in colour, 1 switches it on in black, and 0 leaves it
  // out. An element without a colour mode takes 1 only.
  EXPECT_EQ(a->element[cat_e(1)], 2);
  EXPECT_EQ(a->element[cat_e(23)], 2);
  EXPECT_EQ(a->element[cat_e(44)], 2);
}

TEST(KeyTable, RequestsObeyTheRulesOfTheElements) {
  std::array<bool, kElementCount> requested{};
  std::set<int> styles, e44_steps, x3_steps;
  for (const PatternRequests& r : pattern_key_requests()) {
    EXPECT_EQ(r.element[0], 0) << "no key requests E0";
    for (int cat = 1; cat < kElementCount; ++cat) {
      if (!r.element[cat]) continue;
      requested[cat] = true;
      if (!has_colour_mode(cat)) {
        EXPECT_EQ(r.element[cat], 1) << cat;
      }
    }
    if (r.line_style) styles.insert(r.line_style);
    // Zero means the row gives no step. A row with a step must also request the element it belongs
    // to, E44 here and X3 below.
    if (r.e44_step) {
      e44_steps.insert(r.e44_step);
      EXPECT_NE(r.element[cat_e(44)], 0);
    }
    if (r.x3_step) {
      x3_steps.insert(r.x3_step);
      EXPECT_NE(r.element[cat_x(3)], 0);
    }
  }
  // Collected over the whole table, so this fails when an edit drops the last key that reaches
  // some element.
  for (int cat = 1; cat < kElementCount; ++cat) EXPECT_TRUE(requested[cat]) << cat;
  EXPECT_EQ(styles, (std::set<int>{2, 3, 4, 5, 6}));
  EXPECT_EQ(e44_steps, (std::set<int>{1, 4}));
  EXPECT_EQ(x3_steps, (std::set<int>{1, 4, 8}));
}

TEST(KeyTable, CellsParseRangesInCatalogueOrder) {
  std::array<uint8_t, kElementCount> out{};
  EXPECT_TRUE(parse_element_list("E20 E21 X3 E52", 1, out));
  EXPECT_EQ(out[cat_e(20)], 1);
  EXPECT_EQ(out[cat_x(3)], 1);
  EXPECT_EQ(out[cat_e(52)], 1);
  std::array<uint8_t, kElementCount> range{};
  EXPECT_TRUE(parse_element_list("X5-X7", 1, range));
  // X4 and X8 are summed too: a range running one past either end would give more than 3.
  EXPECT_EQ(range[cat_x(4)] + range[cat_x(5)] + range[cat_x(6)] + range[cat_x(7)] +
                range[cat_x(8)],
            3);
  // Numbers out of range, a reversed range, an unknown letter and a missing number. Only the
  // return value counts, as out still holds the first list.
  for (const char* bad : {"E76", "X9", "E0", "E5-E3", "Q1", "E"})
    EXPECT_FALSE(parse_element_list(bad, 1, out)) << bad;
  const auto* enter = find_pattern_key(false, 13);
  EXPECT_EQ(enter->element[cat_x(5)], 1);
  EXPECT_EQ(enter->element[cat_e(52)], 1);
}

}  // namespace
}  // namespace ml
