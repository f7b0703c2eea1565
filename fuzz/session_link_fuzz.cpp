// Fuzzes what a share link hands the page: the link's bytes decoded, and the
// session they hold opened and run as the page runs a replay. A link is
// either refused with a one-line reason or taken within the page's limits;
// one that is taken encodes back to a link carrying the same keys and
// patterns, and its key script and patterns open a session that runs (a bounded number of ticks, under
// the sanitizers) without ever reading or writing outside what it owns.
// The same bytes, read as a key script typed into an address, go the same
// way.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "web/session/session_link.hpp"
#include "web/session/web_session.hpp"

namespace {

// Enough for a pattern key's figures to grow and an auto step to come.
constexpr uint32_t kRunTicks = 600;

[[noreturn]] void broken(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "session link: %s %.*s\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

void check_reason(const std::string& error) {
  if (error.empty() || error.find('\n') != std::string::npos)
    broken("refused without a one-line reason:", error);
}

int64_t fixed_clock() { return 0; }

// The session opened as a replay's script is run unpaced to a few hundred
// ticks: keys due later are read at once whenever the program waits for one.
void run(uint16_t seed, const std::string& script, const ml::OwnPatterns& own, bool must_open) {
  ml::WebSession web;
  std::string error;
  if (!web.open(seed, script, ml::WebMode::Scripted, kRunTicks, fixed_clock, error, own)) {
    if (must_open) broken("a link that decodes does not open:", error);
    check_reason(error);
    return;
  }
  while (web.run_scripted(1) == ml::WebState::Running) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  uint16_t seed = 0;
  std::vector<ml::ScheduledKey> keys;
  ml::OwnPatterns own;
  std::string error;
  if (ml::parse_session_link(bytes, seed, keys, own, error)) {
    if (keys.size() > ml::kWebMaxKeys) broken("more keys than the page takes");
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i].tick > ml::kWebMaxTicks || (i && keys[i].tick < keys[i - 1].tick))
        broken("ticks out of order or beyond a day");
    uint16_t again_seed = 0;
    std::vector<ml::ScheduledKey> again;
    ml::OwnPatterns again_own;
    if (!ml::parse_session_link(ml::session_link_bytes(seed, keys, own), again_seed, again,
                                again_own, error))
      broken("encoded again, refused:", error);
    if (again_seed != seed || again.size() != keys.size() || !(again_own == own))
      broken("encoded again, differs");
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (again[i].tick != keys[i].tick || again[i].ch != keys[i].ch)
        broken("encoded again, differs");
    run(seed, ml::write_key_script(keys), own, true);
  } else {
    check_reason(error);
  }
  run(1, std::string(reinterpret_cast<const char*>(data), size), {}, false);
  return 0;
}
