#pragma once
// A live session as a key script: every key that went into the keyboard
// buffer, tagged with the tick at whose start a scripted run must deliver
// it to give the same run. A key put in while the engine waits to begin
// tick T (or waits in a read or a timed wait before it) is due at T; keys
// before the first tick are due at once. Reads and the key polls at the
// start of ticks are the only places the engine looks at the buffer, so a
// scripted run that delivers these keys sees what the live one saw.
#include <cstdint>
#include <string>
#include <vector>

#include "run/key_script.hpp"

namespace ml {

class SessionLog {
 public:
  // `tick`: the tick the key is due at (0: before the run starts).
  void add(uint32_t tick, uint8_t ch);
  void add_pair(uint32_t tick, uint8_t lead, uint8_t scan);
  bool empty() const { return keys_.empty(); }
  // The script, in the tokens of --keys: "Enter @600 H @1201 F1".
  std::string script() const;

 private:
  std::vector<ScheduledKey> keys_;
};

// "seed N" and "keys SCRIPT" on two lines: what --save-keys writes and
// --play reads.
std::string session_file_text(uint16_t seed, const std::string& script);
// False with `error` naming what is wrong.
bool parse_session_file(const std::string& text, uint16_t& seed, std::string& script,
                        std::string& error);

}  // namespace ml
