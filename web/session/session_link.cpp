/*
 * Turns a seed and its scheduled keys into bytes and back. Both directions walk the keys in order
 * with a running tick, since a key stores only its distance from the one before. Reading fails at
 * the first value cut short or out of range.
 */
#include "web/session/session_link.hpp"

#include <limits>

namespace ml {

namespace {

// Seven bits a byte, lowest first, the top bit set on all but the last: 300 becomes 0xAC 0x02.
void put_varint(std::vector<uint8_t>& out, uint32_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<uint8_t>(value));
}

bool take_varint(const std::vector<uint8_t>& in, std::size_t& at, uint32_t& value) {
  uint64_t v = 0;
  // Five bytes carry up to 35 bits, hence the 64-bit sum and the range check.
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

}  // namespace

std::vector<uint8_t> session_link_bytes(uint16_t seed, const std::vector<ScheduledKey>& keys) {
  std::vector<uint8_t> out;
  put_varint(out, seed);
  uint32_t tick = 0;
  for (const ScheduledKey& key : keys) {
    // Ticks must not decrease: the gap is unsigned.
    put_varint(out, key.tick - tick);
    out.push_back(key.ch);
    tick = key.tick;
  }
  return out;
}

bool parse_session_link(const std::vector<uint8_t>& bytes, uint16_t& seed,
                        std::vector<ScheduledKey>& keys, std::string& error) {
  std::size_t at = 0;
  uint32_t value = 0;
  if (!take_varint(bytes, at, value) || value > 0xFFFF) {
    error = "the link's seed is damaged";
    return false;
  }
  seed = static_cast<uint16_t>(value);
  keys.clear();
  uint64_t tick = 0;
  while (at < bytes.size()) {
    // A gap without its character byte is an error too.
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
