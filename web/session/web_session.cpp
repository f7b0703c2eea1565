#include "web/session/web_session.hpp"

#include "keyboard/pc_keyboard.hpp"

namespace ml {

bool WebSession::open(uint16_t seed, const std::string& script, WebMode mode,
                      uint32_t tick_limit, Clock clock, std::string& error,
                      const OwnPatterns& own_patterns) {
  std::vector<ScheduledKey> keys;
  if (!parse_key_script(script, keys, error)) {
    error = "--keys: " + error;
    return false;
  }
  mode_ = mode;
  clock_ = clock;
  // A replay takes real keys once its script is used up.
  DriverSettings settings;
  settings.seed = seed;
  settings.keys = std::move(keys);
  if (tick_limit) settings.tick_limit = tick_limit;
  settings.real_keys_during_script = mode != WebMode::Replay;
  settings.own_patterns = own_patterns;
  // A real keyboard, and so a PC's buffer, except in a scripted run.
  if (mode != WebMode::Scripted) settings.key_limit = kPcKeyBufferKeys;
  driver_ = std::make_unique<EngineDriver>(std::move(settings), clock);
  return true;
}

bool WebSession::takes_real_keys() const {
  return mode_ != WebMode::Scripted && driver_->takes_real_keys();
}

WebState WebSession::run_scripted(int64_t budget_ns) {
  const int64_t deadline = clock_() + budget_ns;
  // Between ticks is the only place to stop and go on later.
  while (driver_->run_to_next_tick())
    if (clock_() >= deadline) break;
  return state();
}

WebState WebSession::advance(int64_t budget_ns) {
  driver_->advance(clock_() + budget_ns);
  return state();
}

WebKey WebSession::key_down(uint16_t usage, char32_t layout_char, char32_t text_char,
                            uint8_t mods) {
  WebKey answer;
  if (driver_->over()) return answer;
  answer.action = host_action(usage, mods);
  if (answer.action != HostAction::None) return answer;
  answer.for_program = true;
  const PcKeyDown down = pc_key_down(usage, layout_char, mods);
  answer.text_follows = down.text_follows;
  if (takes_real_keys()) driver_->type(down.text_follows ? pc_text_char(text_char) : down.stroke);
  return answer;
}

}  // namespace ml
