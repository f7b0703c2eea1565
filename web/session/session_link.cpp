/*
 * Packs a session's seed, patterns and keys into bytes and reads them back. Writer and reader must
 * keep the same order, because no field is labelled. The reader fills its outputs as it goes, so a
 * false return can leave them partly changed.
 */
#include "web/session/session_link.hpp"

#include <limits>

#include "patterns/pattern_words.hpp"

namespace ml {

namespace {

// Low seven bits go first, with the top bit set on each byte but the last: 300 becomes 0xAC 0x02.
void put_varint(std::vector<uint8_t>& out, uint32_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<uint8_t>(value));
}

// Five bytes can carry 35 bits, so the value is gathered in 64 bits and refused if it exceeds 32.
// `at` moves on even when this fails.
bool take_varint(const std::vector<uint8_t>& in, std::size_t& at, uint32_t& value) {
  uint64_t v = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    if (at == in.size()) return false;
    const uint8_t byte = in[at++];
    v |= uint64_t{byte & 0x7Fu} << shift;
    if (!(byte & 0x80)) {
      if (v > std::numeric_limits<uint32_t>::max()) return false;
      value = static_cast<uint32_t>(v);
      return true;
    }
  }
  return false;
}

constexpr uint32_t kPatternsFollow = 0x10000;  // added to the seed

}  // namespace

std::vector<uint8_t> session_link_bytes(uint16_t seed, const std::vector<ScheduledKey>& keys,
                                        const OwnPatterns& own_patterns) {
  std::vector<uint8_t> out;
  if (own_patterns.empty()) {
    put_varint(out, seed);
  } else {
    put_varint(out, seed + kPatternsFollow);
    std::vector<std::string> texts;
    for (int key = 0; key < kPatternKeyCount; ++key)
      if (const PatternRequests* r = own_patterns.find(key))
        texts.push_back(pattern_binding_text(key, *r));
    put_varint(out, static_cast<uint32_t>(texts.size()));
    for (const std::string& text : texts) {
      put_varint(out, static_cast<uint32_t>(text.size()));
      out.insert(out.end(), text.begin(), text.end());
    }
  }
  uint32_t tick = 0;
  for (const ScheduledKey& key : keys) {
    // Ticks must not decrease from key to key, or the subtraction wraps. Ticks 10, 10 and 25 are
    // written as 10, 0 and 15.
    put_varint(out, key.tick - tick);
    out.push_back(key.ch);
    tick = key.tick;
  }
  return out;
}

bool parse_session_link(const std::vector<uint8_t>& bytes, uint16_t& seed,
                        std::vector<ScheduledKey>& keys, OwnPatterns& own_patterns,
                        std::string& error) {
  std::size_t at = 0;
  uint32_t value = 0;
  if (!take_varint(bytes, at, value) || value >= 2 * kPatternsFollow) {
    error = "the link's seed is damaged";
    return false;
  }
  // The cast drops the added 65536, so 65541 gives seed 5 with patterns following.
  seed = static_cast<uint16_t>(value);
  own_patterns = {};
  if (value >= kPatternsFollow) {
    uint32_t count = 0;
    if (!take_varint(bytes, at, count) || count == 0 || count > kPatternKeyCount) {
      error = "the link's patterns are damaged";
      return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t size = 0;
      // Comparing with the bytes left avoids an overflow in `at + size`; `at` never passes the
      // end, so the subtraction cannot wrap.
      if (!take_varint(bytes, at, size) || size > kMaxLinkPatternBytes ||
          size > bytes.size() - at) {
        error = "the link's patterns are damaged";
        return false;
      }
      const std::string text(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
      at += size;
      PatternBinding b;
      std::string why;
      // When the text parses but bind refuses it, `why` is still empty, which selects the message
      // about a second pattern.
      if (!parse_pattern_binding(text, b, why) || !own_patterns.bind(b.key, b.requests)) {
        error = "the link's patterns are damaged: " +
                (why.empty() ? "a second pattern for the key " + pattern_key_name(b.key) : why);
        return false;
      }
    }
  }
  keys.clear();
  uint64_t tick = 0;
  // Keys have no count: they run to the end of the bytes, and none at all is valid.
  while (at < bytes.size()) {
    // A character must follow each tick difference. The sum is kept in 64 bits so that passing the
    // 32-bit range is seen, not wrapped.
    if (!take_varint(bytes, at, value) || at == bytes.size() ||
        (tick += value) > std::numeric_limits<uint32_t>::max()) {
      error = "the link's keys are damaged";
      return false;
    }
    keys.push_back({static_cast<uint32_t>(tick), bytes[at++]});
  }
  return true;
}

}  // namespace ml
