// Fuzzes the key-script parser. A script either parses or is refused with a
// one-line message; one that parses has ticks that never decrease, reads the
// same when written back as @T and #N tokens, and is delivered by the feeder
// key for key in script order.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "run/key_script.hpp"

namespace {

[[noreturn]] void broken(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "key script: %s %.*s\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

// The keys as a script of raw characters: keys of tick 0 first, then an @
// wherever the tick changes.
std::string write_back(const std::vector<ml::ScheduledKey>& keys) {
  std::string out;
  uint32_t tick = 0;
  for (const ml::ScheduledKey& k : keys) {
    if (k.tick != tick) {
      out += '@' + std::to_string(k.tick) + ' ';
      tick = k.tick;
    }
    out += '#' + std::to_string(k.ch) + ' ';
  }
  return out;
}

bool same(const std::vector<ml::ScheduledKey>& a, const std::vector<ml::ScheduledKey>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].tick != b[i].tick || a[i].ch != b[i].ch) return false;
  return true;
}

// Group by group, as a run takes them when every read waits.
void check_delivery(const std::vector<ml::ScheduledKey>& keys) {
  ml::KeyFeeder feeder(keys);
  ml::KeyBuffer buffer;
  std::size_t taken = 0;
  while (feeder.deliver_next_group(buffer)) {
    if (buffer.empty()) broken("a group delivered nothing");
    const uint32_t tick = keys[taken].tick;
    while (!buffer.empty()) {
      if (taken >= keys.size() || keys[taken].tick != tick ||
          buffer.pop() != keys[taken].ch)
        broken("keys delivered out of order");
      ++taken;
    }
  }
  if (taken != keys.size()) broken("keys left undelivered");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ml::ScheduledKey> keys;
  std::string error;
  if (!ml::parse_key_script(text, keys, error)) {
    if (error.empty() || error.find('\n') != std::string::npos)
      broken("refused without a one-line message:", error);
    return 0;
  }
  for (std::size_t i = 1; i < keys.size(); ++i)
    if (keys[i].tick < keys[i - 1].tick) broken("ticks decrease");

  std::vector<ml::ScheduledKey> again;
  const std::string written = write_back(keys);
  if (!ml::parse_key_script(written, again, error)) broken("written back, refused:", error);
  if (!same(keys, again)) broken("written back, reads differently:", written);

  check_delivery(keys);
  return 0;
}
