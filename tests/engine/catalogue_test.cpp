// The catalogue's order and the program's random generator.
#include <gtest/gtest.h>

#include "elements/catalogue.hpp"
#include "elements/random.hpp"

namespace ml {
namespace {

TEST(Catalogue, OrderPutsXElementsBetweenE22AndE23) {
  EXPECT_EQ(cat_e(0), 0);
  EXPECT_EQ(cat_e(22), 22);
  EXPECT_EQ(cat_x(1), 23);
  EXPECT_EQ(cat_x(8), 30);
  EXPECT_EQ(cat_e(23), 31);
  EXPECT_EQ(cat_e(75), 83);
  int coloured = 0, requested = 0;
  for (int c = 0; c < kElementCount; ++c) {
    coloured += has_colour_mode(c);
    requested += c != 0;
  }
  EXPECT_EQ(coloured, 69);
  EXPECT_EQ(requested, 83);
}

TEST(Random, FollowsTheLinearCongruentialRule) {
  Random r(1);
  // Seed 1 modulo 238 gives the random point table's first entries.
  const int expected[] = {178, 46, 117, 141, 111, 153, 162, 41, 28, 40};
  for (int e : expected) EXPECT_EQ(r.next() % 238, e);
}

}  // namespace
}  // namespace ml
