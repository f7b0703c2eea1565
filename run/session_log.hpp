#pragma once
// A live session as a key script: every key that went into the keyboard
// buffer, tagged with the tick at whose start a scripted run must deliver
// it to give the same run. A key put in while the engine waits to begin
// tick T (or waits in a read or a timed wait before it) is due at T; keys
// before the first tick are due at once. Reads and the key polls at the
// start of ticks are the only places the engine looks at the buffer, so a
// scripted run that delivers these keys sees what the live one saw.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "keyboard/pc_keyboard.hpp"
#include "patterns/own_patterns.hpp"
#include "run/key_script.hpp"

namespace ml {

class SessionLog {
 public:
  // `tick`: the tick the key is due at (0: before the run starts).
  void add(uint32_t tick, uint8_t ch);
  void add(uint32_t tick, const PcKeystroke& stroke);
  // The keys `feeder` has handed over since the first `from`.
  void add_delivered(const KeyFeeder& feeder, std::size_t from, uint32_t tick);
  bool empty() const { return keys_.empty(); }
  void reserve(std::size_t keys) { keys_.reserve(keys); }
  // The script, in the tokens of --keys: "Enter @600 H @1201 F1".
  std::string script() const;

 private:
  std::vector<ScheduledKey> keys_;
};

// A saved session: what --save-keys writes and --play reads, three lines
//   seed N
//   keys SCRIPT
//   ticks T        (the ticks the session ran, 1 or more)
// and a line for each key the run gave a pattern of its own, in the order
// of the key table (files from before there were any have none):
//   pattern KEY=WORDS
struct SessionFile {
  uint16_t seed = 0;
  std::string keys;
  uint32_t ticks = 0;
  OwnPatterns own_patterns{};
};
std::string session_file_text(const SessionFile& session);
// The most a session file may hold: a day of steady typing, far below
// what would strain memory.
inline constexpr std::size_t kMaxSessionFileBytes = std::size_t{16} << 20;
// Reads the file at `path`, up to the limit; false with `error` naming it
// ("cannot read PATH: Is a directory").
bool read_session_text(const std::string& path, std::string& text, std::string& error);
// False with `error` naming what is wrong.
bool parse_session_file(const std::string& text, SessionFile& session, std::string& error);

}  // namespace ml
