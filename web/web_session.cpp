#include "web/web_session.hpp"

#include "keyboard/pc_keyboard.hpp"

namespace ml {

bool WebSession::open(uint16_t seed, const std::string& script, WebMode mode,
                      uint32_t tick_limit, Clock clock, std::string& error) {
  std::vector<ScheduledKey> keys;
  if (!parse_key_script(script, keys, error)) {
    error = "--keys: " + error;
    return false;
  }
  mode_ = mode;
  clock_ = clock;
  seed_ = seed;
  tick_limit_ = tick_limit;
  engine_ = std::make_unique<Engine>(seed);
  // A real keyboard, and so a PC's buffer, except in a scripted run.
  if (mode != WebMode::Scripted) engine_->keys().set_limit(kPcKeyBufferKeys);
  feeder_ = std::make_unique<KeyFeeder>(std::move(keys));
  schedule_.set_rate(60, clock_());
  feeder_->deliver_due(0, engine_->keys());
  log_.add_delivered(*feeder_, 0, 0);
  return true;
}

bool WebSession::takes_real_keys() const {
  return mode_ != WebMode::Scripted && !ended_ &&
         (mode_ != WebMode::Replay || feeder_->exhausted());
}

// A key that goes in now is due at the start of the next tick: until
// then the engine is waiting to begin it, in a read or in a timed wait.
void WebSession::deliver(bool at_tick_start) {
  const std::size_t from = feeder_->delivered();
  if (at_tick_start) {
    feeder_->deliver_due(engine_->ticks() + 1, engine_->keys());
  } else {
    feeder_->deliver_next_group(engine_->keys());
  }
  log_.add_delivered(*feeder_, from, engine_->ticks() + 1);
}

bool WebSession::type(const PcKeystroke& stroke) {
  if (stroke.size == 0 || !takes_real_keys()) return false;
  if (!push_keystroke(engine_->keys(), stroke)) return false;  // the buffer is full
  log_.add(engine_->ticks() + 1, stroke);
  return true;
}

WebState WebSession::run_scripted(int64_t budget_ns) {
  const int64_t deadline = clock_() + budget_ns;
  while (!ended_) {
    const EngineResult r = engine_->run();
    ++steps_;
    switch (r.event) {
      case EngineEvent::TickDue:
        if (at_tick_limit()) {
          ended_ = true;
          break;
        }
        feeder_->deliver_due(engine_->ticks() + 1, engine_->keys());
        // Between ticks is the only place to stop and go on later.
        if (clock_() >= deadline) return state();
        break;
      case EngineEvent::NeedKey:
        // The next group arrives at once, without a tick passing.
        if (!feeder_->deliver_next_group(engine_->keys())) ended_ = true;
        break;
      case EngineEvent::Wait: break;  // waits take no time here
      case EngineEvent::Exit:
        ended_ = exited_ = true;
        break;
    }
  }
  return state();
}

void WebSession::step_engine(int64_t now) {
  const EngineResult r = engine_->run();
  ++steps_;
  switch (r.event) {
    case EngineEvent::TickDue: step_ = Step::Tick; break;
    case EngineEvent::NeedKey: step_ = Step::Read; break;
    case EngineEvent::Wait:
      step_ = Step::Wait;
      wait_end_ns_ = now + int64_t{r.wait_ms} * 1'000'000;
      break;
    case EngineEvent::Exit: ended_ = exited_ = true; break;
  }
}

WebState WebSession::advance(int64_t budget_ns) {
  int64_t now = clock_();
  const int64_t deadline = now + budget_ns;
  while (!ended_ && !paused_) {
    switch (step_) {
      case Step::Tick:
        if (at_tick_limit()) {
          ended_ = true;
          return state();
        }
        if (!schedule_.take(now)) return state();
        deliver(true);
        break;
      case Step::Read:
        // The script's next keys come at once, as in a scripted run;
        // without them the program waits for real keys.
        if (engine_->keys().empty()) {
          if (feeder_->exhausted()) return state();
          deliver(false);
        }
        schedule_.restart(now);
        break;
      case Step::Wait:
        if (now < wait_end_ns_) return state();
        schedule_.restart(now);
        break;
      case Step::Run: break;
    }
    step_engine(now);
    now = clock_();
    if (now >= deadline) break;
  }
  return state();
}

WebKey WebSession::key_down(uint16_t usage, char32_t layout_char, char32_t text_char,
                            uint8_t mods) {
  WebKey answer;
  if (ended_) return answer;
  answer.action = host_action(usage, mods);
  if (answer.action != HostAction::None) return answer;
  answer.for_program = true;
  const PcKeyDown down = pc_key_down(usage, layout_char, mods);
  answer.text_follows = down.text_follows;
  type(down.text_follows ? pc_text_char(text_char) : down.stroke);
  return answer;
}

void WebSession::toggle_pause() {
  paused_ = !paused_;
  if (!paused_) schedule_.restart(clock_());
}

double WebSession::change_rate(bool faster) {
  const double rate = faster ? faster_rate(schedule_.rate_hz()) : slower_rate(schedule_.rate_hz());
  schedule_.set_rate(rate, clock_());
  return rate;
}

}  // namespace ml
