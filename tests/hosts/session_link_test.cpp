// Share links' sessions: every session comes back as it went, and bytes no
// link could carry (cut short, a seed or a tick out of range) are refused.
#include <gtest/gtest.h>

#include "patterns/pattern_words.hpp"
#include "web/session/session_link.hpp"

namespace ml {
namespace {

TEST(SessionLink, SessionsComeBackAsTheyWent) {
  const std::vector<ScheduledKey> sessions[] = {
      {},
      {{0, 13}},
      {{5, 13}, {40, 'H'}, {40, 0}, {40, 59}, {300, 255}},
      {{127, 'a'}, {128, 'b'}, {16511, 'c'}, {4294967295u, 'd'}},  // varint edges
  };
  for (const uint16_t seed : {uint16_t{0}, uint16_t{127}, uint16_t{65535}}) {
    for (const auto& keys : sessions) {
      uint16_t got_seed = 1;
      std::vector<ScheduledKey> got;
      OwnPatterns own;
      own.bind(0, {});
      std::string error;
      ASSERT_TRUE(parse_session_link(session_link_bytes(seed, keys), got_seed, got, own, error))
          << error;
      EXPECT_TRUE(own.empty());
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
    OwnPatterns own;
    std::string error;
    EXPECT_FALSE(parse_session_link(bytes, seed, keys, own, error)) << bytes.size();
    EXPECT_FALSE(error.empty());
  }
}

// Bytes as a link made before there were patterns of one's own holds them:
// they decode as they did.
TEST(SessionLink, LinksFromBeforePatternsStillDecode) {
  const std::vector<uint8_t> old = {0xB9, 0x60, 0x05, 13, 0x23, 'H', 0x00, 0x00};
  uint16_t seed = 0;
  std::vector<ScheduledKey> keys;
  OwnPatterns own;
  std::string error;
  ASSERT_TRUE(parse_session_link(old, seed, keys, own, error)) << error;
  EXPECT_EQ(seed, 12345);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[1].tick, 40u);
  EXPECT_EQ(keys[1].ch, 'H');
  EXPECT_EQ(keys[2].ch, 0);
  EXPECT_TRUE(own.empty());
}

TEST(SessionLink, CarriesTheRunsOwnPatterns) {
  OwnPatterns own;
  own.bind(pattern_key_named("Q"), *find_pattern_key(false, 'H'));
  own.bind(pattern_key_named("F12"), *find_pattern_key(false, 'L'));
  const std::vector<ScheduledKey> keys = {{5, 13}, {40, 'Q'}, {90, 0}, {90, 134}};
  const std::vector<uint8_t> bytes = session_link_bytes(65535, keys, own);
  uint16_t seed = 0;
  std::vector<ScheduledKey> got;
  OwnPatterns got_own;
  std::string error;
  ASSERT_TRUE(parse_session_link(bytes, seed, got, got_own, error)) << error;
  EXPECT_EQ(seed, 65535);
  EXPECT_EQ(got_own, own);
  ASSERT_EQ(got.size(), keys.size());
  EXPECT_EQ(got[3].tick, 90u);
  EXPECT_EQ(got[3].ch, 134);

  // The seed with its flag, the count, then "Q=..." and "F12=..." whole.
  const std::string q = "Q=" + pattern_words(*find_pattern_key(false, 'H'));
  ASSERT_GT(bytes.size(), 5 + q.size());
  EXPECT_EQ(bytes[3], 2);
  EXPECT_EQ(bytes[4], q.size());
  EXPECT_EQ(std::string(bytes.begin() + 5, bytes.begin() + 5 + static_cast<long>(q.size())), q);

  const auto with_patterns = [](std::vector<uint8_t> tail) {
    for (const uint8_t byte : {uint8_t{0x04}, uint8_t{0x80}, uint8_t{0x80}})  // seed 0 with patterns following
      tail.insert(tail.begin(), byte);
    return tail;
  };
  const std::pair<std::vector<uint8_t>, const char*> bad[] = {
      {with_patterns({}), "the link's patterns are damaged"},
      {with_patterns({0}), "the link's patterns are damaged"},
      {with_patterns({118}), "the link's patterns are damaged"},
      {with_patterns({1, 4, 'H', '=', 'E'}), "the link's patterns are damaged"},
      {with_patterns({1, 0x81, 0x08}), "the link's patterns are damaged"},  // 1025 bytes
      {with_patterns({1, 4, 'H', '=', 'E', '0'}),
       "the link's patterns are damaged: 'E0': no such element: the elements are E1-E75 and "
       "X1-X8"},
      {with_patterns({2, 4, 'H', '=', 'E', '1', 4, 'H', '=', 'E', '2'}),
       "the link's patterns are damaged: a second pattern for the key H"},
      {{0x80, 0x80, 0x08}, "the link's seed is damaged"},
  };
  for (const auto& [b, message] : bad) {
    EXPECT_FALSE(parse_session_link(b, seed, got, got_own, error)) << message;
    EXPECT_EQ(error, message);
  }
}

}  // namespace
}  // namespace ml
