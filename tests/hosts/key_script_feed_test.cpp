// Scripted keys reaching a keyboard buffer.
#include <gtest/gtest.h>

#include "run/key_script.hpp"

namespace ml {
namespace {

TEST(KeyFeeder, ScriptedExtendedKeysTakeOnePlaceInAPcBuffer) {
  std::vector<ScheduledKey> keys;
  std::string error;
  std::string script;
  for (int i = 0; i < 16; ++i) script += "F1 ";
  ASSERT_TRUE(parse_key_script(script, keys, error)) << error;
  KeyFeeder feeder(std::move(keys));
  KeyBuffer buffer;
  buffer.set_limit(15);
  feeder.deliver_due(0, buffer);
  EXPECT_EQ(buffer.keystrokes(), 15u);
  EXPECT_EQ(buffer.size(), 30u);
  EXPECT_FALSE(feeder.exhausted());  // the 16th waits for room
  EXPECT_EQ(buffer.pop(), 0);
  EXPECT_EQ(buffer.pop(), 59);
  feeder.deliver_due(0, buffer);
  EXPECT_TRUE(feeder.exhausted());
  EXPECT_EQ(buffer.keystrokes(), 15u);
}

TEST(KeyFeeder, ALeadZeroWaitsForItsSecondCharacterTick) {
  // "#0 @5 #59": the lead comes before the run, its second key at tick 5.
  std::vector<ScheduledKey> keys;
  std::string error;
  ASSERT_TRUE(parse_key_script("#0 @5 #59", keys, error)) << error;
  KeyFeeder feeder(std::move(keys));
  KeyBuffer buffer;
  feeder.deliver_due(0, buffer);
  EXPECT_EQ(buffer.size(), 1u);
  feeder.deliver_due(5, buffer);
  EXPECT_EQ(buffer.size(), 2u);
}

}  // namespace
}  // namespace ml
