/*
 * Records the keys of a run with their ticks, and turns a session into text and back. The log
 * gathers keys in the order they went in, and its script becomes the keys line of the file.
 * Parsing takes the lines in the same fixed order: seed, keys, ticks, then the patterns. The key
 * script itself is passed on as text and not checked here.
 */
#include "run/session_log.hpp"

#include <istream>
#include <sstream>
#include <string_view>

#include "patterns/pattern_words.hpp"
#include "run/text_file.hpp"

namespace ml {

void SessionLog::add(uint32_t tick, uint8_t ch) { keys_.push_back({tick, ch}); }

// The characters of one stroke share a tick, so write_key_script can join a 0 and the character
// after it into one key name.
void SessionLog::add(uint32_t tick, const PcKeystroke& stroke) {
  for (uint8_t i = 0; i < stroke.size; ++i) keys_.push_back({tick, stroke.chars[i]});
}

// Records the tick given, not the key's own: a key held back by a full buffer goes in later than
// its script says.
void SessionLog::add_delivered(const KeyFeeder& feeder, std::size_t from, uint32_t tick) {
  for (std::size_t i = from; i < feeder.delivered(); ++i) keys_.push_back({tick, feeder.key(i).ch});
}

std::string SessionLog::script() const { return write_key_script(keys_); }

std::string session_file_text(const SessionFile& session) {
  std::string text = "seed " + std::to_string(session.seed) + "\nkeys " + session.keys +
                     "\nticks " + std::to_string(session.ticks) + "\n";
  for (int key = 0; key < kPatternKeyCount; ++key)
    if (const PatternRequests* own = session.own_patterns.find(key))
      text += "pattern " + pattern_binding_text(key, *own) + "\n";
  return text;
}

namespace {

// "NAME VALUE" with VALUE the rest of the line.
bool field(std::istream& in, std::string_view name, std::string& value) {
  std::string line;
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // A line shorter than the name fails here too, so the index below stays in range.
  if (line.compare(0, name.size(), name) != 0) return false;
  // A bare "keys" is an empty script; a bare "seed" or "ticks" is refused later by whole_number.
  if (line.size() == name.size()) {
    value.clear();
    return true;
  }
  if (line[name.size()] != ' ') return false;
  value = line.substr(name.size() + 1);
  return true;
}

bool whole_number(const std::string& text, uint64_t max, uint64_t& value) {
  // Ten digits are enough for UINT32_MAX and cannot overflow 64 bits, so the range is checked once
  // at the end.
  if (text.empty() || text.size() > 10) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return value <= max;
}

}  // namespace

bool read_session_text(const std::string& path, std::string& text, std::string& error) {
  return read_text_file(path, kMaxSessionFileBytes, "session file", text, error);
}

bool parse_session_file(const std::string& text, SessionFile& session, std::string& error) {
  std::istringstream in(text);
  std::string seed, ticks;
  uint64_t seed_value = 0, ticks_value = 0;
  if (!field(in, "seed", seed) || !whole_number(seed, 65535, seed_value)) {
    error = "the first line is not 'seed N' (N from 0 to 65535)";
    return false;
  }
  if (!field(in, "keys", session.keys)) {
    error = "the second line is not 'keys SCRIPT'";
    return false;
  }
  // A replay runs to the session's last tick, as --ticks would: from 1 on.
  if (!field(in, "ticks", ticks) || !whole_number(ticks, UINT32_MAX, ticks_value) ||
      ticks_value == 0) {
    error = "the third line is not 'ticks N' (N from 1 to " + std::to_string(UINT32_MAX) + ")";
    return false;
  }
  // Both casts keep the value, since the ranges were checked above.
  session.seed = static_cast<uint16_t>(seed_value);
  session.ticks = static_cast<uint32_t>(ticks_value);
  // Then the run's own patterns, one key each; blank lines are nothing.
  session.own_patterns = {};
  std::string line;
  // Blank lines are counted too, so the number in an error matches the file.
  for (std::size_t number = 4; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    constexpr std::string_view kPattern = "pattern ";
    if (line.compare(0, kPattern.size(), kPattern) != 0)
      return fail("not 'pattern KEY=WORDS'");
    PatternBinding b;
    std::string why;
    if (!parse_pattern_binding(std::string_view(line).substr(kPattern.size()), b, why))
      return fail(why);
    if (!session.own_patterns.bind(b.key, b.requests))
      return fail("a second pattern for the key " + pattern_key_name(b.key));
  }
  return true;
}

}  // namespace ml
