#include "run/key_script.hpp"

#include <cctype>

#include "patterns/key_names.hpp"
#include "patterns/printable_text.hpp"

namespace ml {

namespace {

// Digits only, within `max`.
bool parse_number(std::string_view digits, uint64_t max, uint64_t& value) {
  if (digits.empty()) return false;
  value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    // Checked after each digit, so `value` is at most `max` before the next multiplication and a
    // long token cannot overflow it. With `max` 255, "2560" goes 2, 25, 256 and stops there.
    if (value > max) return false;
  }
  return true;
}


}  // namespace

bool parse_key_script(std::string_view text, std::vector<ScheduledKey>& out,
                      std::string& error) {
  out.clear();
  uint32_t tick = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    const std::string_view token = text.substr(i, end - i);
    i = end;
    auto bad = [&](const char* why) {
      error = "bad key script token '" + printable_text(token) + "': " + why;
      return false;
    };

    if (token.size() == 1) {  // any single character 33-126, '@' and '#' too
      const auto c = static_cast<unsigned char>(token[0]);
      if (c < 33 || c > 126) return bad("not a key");
      out.push_back({tick, c});
      continue;
    }
    if (token[0] == '@') {
      uint64_t t = 0;
      if (!parse_number(token.substr(1), UINT32_MAX, t) || t == 0)
        return bad("a tick is @ followed by a number from 1 to 4294967295");
      if (t < tick) return bad("ticks must not decrease");
      tick = static_cast<uint32_t>(t);
      continue;
    }
    if (token[0] == '#') {
      uint64_t code = 0;
      if (!parse_number(token.substr(1), 255, code))
        return bad("a raw character is # followed by a code from 0 to 255");
      out.push_back({tick, static_cast<uint8_t>(code)});
      continue;
    }
    const NamedKey* k = named_key(token);
    if (!k) return bad("not a key name");
    out.push_back({tick, k->lead});
    if (k->extended) out.push_back({tick, k->scan});
  }
  return true;
}

namespace {

// As scripts have always been written: the first letter capital, the
// rest small ("Pgup").
std::string key_name(const NamedKey& k) {
  std::string name;
  for (char c : k.name) name += ascii_lower(c);
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

// One keystroke's token: a name, the character itself, or raw codes.
std::string key_token(uint8_t lead, bool paired, uint8_t scan) {
  for (const NamedKey& k : kNamedKeys) {
    // `paired` has to match too: the extended entries all have lead 0, and a lone 0 must come out
    // as "#0", not as one of their names.
    if (k.lead != lead || k.extended != paired) continue;
    if (!paired || k.scan == scan) return key_name(k);
  }
  // The range the parser takes as single characters. A space is outside it and has been written by
  // name, since the parser would skip a bare one.
  if (!paired && lead >= 33 && lead <= 126) return std::string(1, static_cast<char>(lead));
  std::string token(1, '#');
  token += std::to_string(lead);
  if (paired) {
    token += " #";
    token += std::to_string(scan);
  }
  return token;
}

}  // namespace

// `keys` must be in tick order, or the parser will refuse the result. The tick starts at 0 as in
// the parser, so keys before the run get no "@".
std::string write_key_script(const std::vector<ScheduledKey>& keys) {
  std::string out;
  uint32_t tick = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!out.empty()) out += ' ';
    if (keys[i].tick != tick) {
      tick = keys[i].tick;
      out += '@';
      out += std::to_string(tick);
      out += ' ';
    }
    // A 0 and the character after it in the same tick arrive as one
    // extended keystroke, so they are written as its name.
    const bool paired = keys[i].ch == 0 && i + 1 < keys.size() && keys[i + 1].tick == tick;
    out += key_token(keys[i].ch, paired, paired ? keys[i + 1].ch : 0);
    if (paired) ++i;
  }
  return out;
}

// Keys that a full buffer refused stay at the front and go in on a later call, before any that
// have become due since.
void KeyFeeder::deliver_due(uint32_t tick, KeyBuffer& buffer) {
  while (next_ < keys_.size() && keys_[next_].tick <= tick) {
    // A 0 and the character after it are one extended keystroke, which a
    // PC's buffer holds in one place.
    const bool pair = keys_[next_].ch == 0 && next_ + 1 < keys_.size() &&
                      keys_[next_ + 1].tick <= tick;
    // A refused pair leaves next_ where it was, so both halves are offered again together.
    const bool taken = pair ? buffer.push_pair(0, keys_[next_ + 1].ch)
                            : buffer.push(keys_[next_].ch);
    if (!taken) return;  // full: the rest waits
    next_ += pair ? 2 : 1;
  }
}

// True means that keys were pending, not that the buffer had room for them.
bool KeyFeeder::deliver_next_group(KeyBuffer& buffer) {
  if (exhausted()) return false;
  deliver_due(keys_[next_].tick, buffer);
  return true;
}

}  // namespace ml
