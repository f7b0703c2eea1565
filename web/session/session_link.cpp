#include "web/session/session_link.hpp"

#include <limits>
#include <utility>

namespace ml {

namespace {

void put_varint(std::vector<uint8_t>& out, uint32_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<uint8_t>(value));
}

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

}  // namespace

std::vector<uint8_t> session_link_bytes(uint16_t seed, const std::vector<ScheduledKey>& keys) {
  std::vector<uint8_t> out;
  put_varint(out, seed);
  uint32_t tick = 0;
  for (const ScheduledKey& key : keys) {
    put_varint(out, key.tick - tick);
    out.push_back(key.ch);
    tick = key.tick;
  }
  return out;
}

bool parse_session_link(const std::vector<uint8_t>& bytes, uint16_t& seed,
                        std::vector<ScheduledKey>& keys, std::string& error) {
  const auto refuse = [&](std::string why) {
    error = std::move(why);
    keys.clear();
    return false;
  };
  keys.clear();
  if (bytes.size() > kMaxLinkBytes) return refuse("it is longer than any share link");
  std::size_t at = 0;
  uint32_t value = 0;
  if (!take_varint(bytes, at, value) || value > 0xFFFF) return refuse("its seed is damaged");
  seed = static_cast<uint16_t>(value);
  uint64_t tick = 0;
  while (at < bytes.size()) {
    if (!take_varint(bytes, at, value) || at == bytes.size())
      return refuse("its keys are cut short or damaged");
    tick += value;
    if (tick > kWebMaxTicks)
      return refuse("its replay would last more than a day (a key at tick " +
                    std::to_string(tick) + ", at " +
                    std::to_string(static_cast<int>(kDefaultRateHz)) + " ticks a second)");
    if (keys.size() == kWebMaxKeys)
      return refuse("it holds more than " + std::to_string(kWebMaxKeys) + " keys");
    keys.push_back({static_cast<uint32_t>(tick), bytes[at++]});
  }
  return true;
}

}  // namespace ml
