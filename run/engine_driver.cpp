#include "run/engine_driver.hpp"

#include <algorithm>
#include <utility>

namespace ml {

EngineDriver::EngineDriver(DriverSettings settings, Clock clock)
    : seed_(settings.seed),
      tick_limit_(settings.tick_limit),
      real_keys_during_script_(settings.real_keys_during_script),
      clock_(std::move(clock)),
      engine_(std::make_unique<Engine>(settings.seed)),
      feeder_(std::move(settings.keys)),
      schedule_(settings.rate_hz, clock_ ? clock_() : 0) {
  engine_->keys().set_limit(settings.key_limit);
  engine_->set_own_patterns(settings.own_patterns);
  // Scripted keys are logged as they go in: room for them now, so a run
  // without real keys allocates nothing once it has begun.
  log_.reserve(feeder_.size());
  feeder_.deliver_due(0, engine_->keys());
  log_.add_delivered(feeder_, 0, 0);
}

bool EngineDriver::at_tick_limit() const {
  return tick_limit_ && engine_->ticks() == *tick_limit_;
}

// Keys that go in while the engine waits to begin a tick, in a read or in
// a timed wait are due at the start of that tick.
void EngineDriver::deliver_due_keys() {
  const std::size_t from = feeder_.delivered();
  feeder_.deliver_due(engine_->ticks() + 1, engine_->keys());
  log_.add_delivered(feeder_, from, engine_->ticks() + 1);
}

bool EngineDriver::deliver_next_group() {
  const std::size_t from = feeder_.delivered();
  const bool any = feeder_.deliver_next_group(engine_->keys());
  log_.add_delivered(feeder_, from, engine_->ticks() + 1);
  return any;
}

bool EngineDriver::run_to_next_tick() {
  while (!over()) {
    if (step_ == Step::Tick) {
      // The engine waits to begin a tick: its keys go in first, unless the
      // run ends here.
      if (at_tick_limit()) {
        end_ = DriveEnd::TickLimit;
        return false;
      }
      deliver_due_keys();
      step_ = Step::Run;
      return true;
    }
    const EngineResult r = engine_->run();
    ++steps_;
    changed_ = true;
    switch (r.event) {
      case EngineEvent::TickDue: step_ = Step::Tick; break;
      case EngineEvent::NeedKey:
        // The next group arrives at once, without a tick passing.
        if (!deliver_next_group()) end_ = DriveEnd::ScriptUsedUp;
        break;
      case EngineEvent::Wait: break;  // waits take no time here
      case EngineEvent::Exit:
        end_ = DriveEnd::ProgramExit;
        exit_status_ = r.exit_status;
        break;
    }
  }
  return false;
}

void EngineDriver::set_tick_limit(std::optional<uint32_t> tick_limit) {
  tick_limit_ = tick_limit;
  if (end_ == DriveEnd::TickLimit) end_ = DriveEnd::Running;
}

void EngineDriver::step_engine(int64_t now_ns) {
  const EngineResult r = engine_->run();
  ++steps_;
  changed_ = true;
  switch (r.event) {
    case EngineEvent::TickDue: step_ = Step::Tick; break;
    case EngineEvent::NeedKey: step_ = Step::Read; break;
    case EngineEvent::Wait:
      step_ = Step::Wait;
      wait_end_ns_ = now_ns + int64_t{r.wait_ms} * 1'000'000;
      break;
    case EngineEvent::Exit:
      end_ = DriveEnd::ProgramExit;
      exit_status_ = r.exit_status;
      break;
  }
}

void EngineDriver::advance(int64_t until_ns) {
  int64_t now = clock_();
  while (!over() && !paused_) {
    switch (step_) {
      case Step::Tick:
        if (at_tick_limit()) {
          end_ = DriveEnd::TickLimit;
          return;
        }
        if (!schedule_.take(now)) return;
        deliver_due_keys();
        break;
      case Step::Read:
        // A read takes real keys; the script's next keys come at once, as
        // in a scripted run; without them the program waits.
        if (engine_->keys().empty() && !deliver_next_group()) return;
        schedule_.restart(now);
        break;
      case Step::Wait:
        if (now < wait_end_ns_) return;
        schedule_.restart(now);
        break;
      case Step::Run: break;
    }
    step_engine(now);
    now = clock_();
    if (now >= until_ns) return;
  }
}

int64_t EngineDriver::next_step_ns() const {
  if (over() || paused_) return kNever;
  switch (step_) {
    case Step::Run: return clock_();
    case Step::Tick: return at_tick_limit() ? clock_() : schedule_.next_take_ns();
    case Step::Read:
      return engine_->keys().empty() && feeder_.exhausted() ? kNever : clock_();
    case Step::Wait: return wait_end_ns_;
  }
  return kNever;
}

bool EngineDriver::take_changed() { return std::exchange(changed_, false); }

bool EngineDriver::takes_real_keys() const {
  return !over() && (real_keys_during_script_ || feeder_.exhausted());
}

bool EngineDriver::type(const PcKeystroke& stroke) {
  if (stroke.size == 0 || !takes_real_keys()) return false;
  if (!push_keystroke(engine_->keys(), stroke)) return false;  // the buffer is full
  log_.add(engine_->ticks() + 1, stroke);
  return true;
}

void EngineDriver::toggle_pause() {
  paused_ = !paused_;
  if (!paused_) schedule_.restart(clock_());
}

double EngineDriver::change_rate(bool faster) {
  const double rate = faster ? faster_rate(schedule_.rate_hz()) : slower_rate(schedule_.rate_hz());
  schedule_.set_rate(rate, clock_());
  return rate;
}

void EngineDriver::stop() {
  if (!over()) end_ = DriveEnd::Stopped;
}

SessionFile EngineDriver::session() const {
  return {seed_, log_.script(), engine_->ticks(), engine_->own_patterns()};
}

}  // namespace ml
