// Share links' sessions: every session comes back as it went, and bytes no
// link could carry (cut short, a seed or a tick out of range) or sessions
// beyond the page's limits are refused.
#include <gtest/gtest.h>

#include "web/session/session_link.hpp"

namespace ml {
namespace {

TEST(SessionLink, SessionsComeBackAsTheyWent) {
  const std::vector<ScheduledKey> sessions[] = {
      {},
      {{0, 13}},
      {{5, 13}, {40, 'H'}, {40, 0}, {40, 59}, {300, 255}},
      {{127, 'a'}, {128, 'b'}, {16511, 'c'}, {2113663, 'd'}},  // varint edges
      {{0, 'a'}, {kWebMaxTicks, 'z'}},                             // the last tick a link may hold
  };
  for (const uint16_t seed : {uint16_t{0}, uint16_t{127}, uint16_t{65535}}) {
    for (const auto& keys : sessions) {
      uint16_t got_seed = 1;
      std::vector<ScheduledKey> got;
      std::string error;
      ASSERT_TRUE(parse_session_link(session_link_bytes(seed, keys), got_seed, got, error))
          << error;
      EXPECT_EQ(got_seed, seed);
      ASSERT_EQ(got.size(), keys.size());
      for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(got[i].tick, keys[i].tick);
        EXPECT_EQ(got[i].ch, keys[i].ch);
      }
    }
  }
  // A key takes two bytes while the keys come less than 128 ticks apart.
  EXPECT_EQ(session_link_bytes(7, {{10, 'a'}, {70, 'b'}, {197, 'c'}}).size(), 7u);
}

TEST(SessionLink, BytesNoLinkCarriesAreRefused) {
  const std::vector<uint8_t> bad[] = {
      {},                                // no seed
      {0x80},                            // a seed cut short
      {0xFF, 0xFF, 0x04},                // seed 65535 * 2 + ...: above 16 bits
      {0x07, 0x05},                      // a tick without its key
      {0x07, 0x85},                      // a tick cut short
      {0x07, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'},  // a tick beyond 32 bits
      {0x07, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'a', 0x01, 'b'},  // ticks adding up beyond
      {0x07, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01, 'a'},  // a varint longer than any tick
  };
  for (const auto& bytes : bad) {
    uint16_t seed = 0;
    std::vector<ScheduledKey> keys;
    std::string error;
    EXPECT_FALSE(parse_session_link(bytes, seed, keys, error)) << bytes.size();
    EXPECT_FALSE(error.empty());
  }
}

// What would hold the page for more than a day, or ask it for more keys
// than a day's session has, is refused with its reason; a link just within
// the limits is taken.
TEST(SessionLink, SessionsBeyondThePagesLimitsAreRefused) {
  const auto keys_at = [](std::size_t count, uint32_t step) {
    std::vector<ScheduledKey> keys;
    for (std::size_t i = 0; i < count; ++i) keys.push_back({static_cast<uint32_t>(i) * step, 'a'});
    return keys;
  };
  struct Case {
    std::vector<uint8_t> bytes;
    const char* reason;  // empty: taken
  };
  const Case cases[] = {
      {session_link_bytes(1, {{kWebMaxTicks + 1, 'a'}}), "more than a day"},
      {session_link_bytes(1, {{4000000000u, 'a'}}), "more than a day"},
      {session_link_bytes(1, keys_at(kWebMaxKeys + 1, 1)), "more than 172800 keys"},
      {session_link_bytes(1, keys_at(kWebMaxKeys, 1)), ""},
      {std::vector<uint8_t>(kMaxLinkBytes + 1, 0), "longer than any share link"},
  };
  for (const Case& c : cases) {
    uint16_t seed = 0;
    std::vector<ScheduledKey> keys;
    std::string error;
    const bool taken = parse_session_link(c.bytes, seed, keys, error);
    EXPECT_EQ(taken, !*c.reason) << c.reason;
    if (*c.reason) {
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
      EXPECT_TRUE(keys.empty());
    }
  }
}

}  // namespace
}  // namespace ml
