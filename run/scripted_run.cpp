#include "run/scripted_run.hpp"

#include <ctime>

#include "capture/screenshot.hpp"

namespace ml {

namespace {
// The clock's seconds, the seed of a run without --seed.
uint16_t clock_seed() { return static_cast<uint16_t>(std::time(nullptr) & 0xFFFF); }
}  // namespace

ScriptedRun::ScriptedRun(const Options& options, std::vector<ScheduledKey> keys)
    : options_(options), feeder_(std::move(keys)) {}

ScriptedRun::~ScriptedRun() = default;

bool ScriptedRun::open(std::string& error, std::size_t key_limit) {
  if (options_.trace_path == "-") {
    trace_out_ = stdout;
  } else if (!options_.trace_path.empty()) {
    if (!trace_file_.open(options_.trace_path, error)) return false;
    trace_out_ = trace_file_.file();
  }
  if (!options_.screenshot_path.empty() && !check_writable(options_.screenshot_path, error))
    return false;
  if (!options_.save_keys_path.empty() && !check_writable(options_.save_keys_path, error))
    return false;

  seed_ = options_.seed ? *options_.seed : clock_seed();
  engine_ = std::make_unique<Engine>(seed_);
  if (trace_out_) {
    trace_ = std::make_unique<Trace>(trace_out_);
    engine_->set_trace(trace_.get());
  }
  engine_->keys().set_limit(key_limit);
  return true;
}

bool ScriptedRun::tick_limit_reached() const {
  return options_.ticks && engine_->ticks() == *options_.ticks;
}

void ScriptedRun::deliver_first_keys() {
  feeder_.deliver_due(0, engine_->keys());
  session_.add_delivered(feeder_, 0, 0);
}

// Keys that go in while the engine waits to begin a tick, in a read or in
// a timed wait are due at the start of that tick.
void ScriptedRun::deliver_due_keys() {
  const std::size_t from = feeder_.delivered();
  feeder_.deliver_due(engine_->ticks() + 1, engine_->keys());
  session_.add_delivered(feeder_, from, engine_->ticks() + 1);
}

bool ScriptedRun::deliver_next_group() {
  const std::size_t from = feeder_.delivered();
  const bool any = feeder_.deliver_next_group(engine_->keys());
  session_.add_delivered(feeder_, from, engine_->ticks() + 1);
  return any;
}

void ScriptedRun::type(const PcKeystroke& stroke) {
  if (stroke.size > 0 && push_keystroke(engine_->keys(), stroke))
    session_.add(engine_->ticks() + 1, stroke);
}

bool ScriptedRun::finish(std::string& error) {
  if (trace_ && !trace_->flush()) {
    error = write_error(trace_out_ == stdout ? "standard output" : options_.trace_path,
                        write_failure(trace_out_));
    trace_file_.abandon();
    return false;
  }
  if (!options_.trace_path.empty() && options_.trace_path != "-" && !trace_file_.commit(error))
    return false;
  if (!options_.screenshot_path.empty() &&
      !save_screenshot(engine_->gfx().screen(), options_.screenshot_path, error))
    return false;
  if (!options_.save_keys_path.empty()) {
    // Replays run to a session's last tick, and one closed before its
    // first has none: such a file could not be played back.
    if (engine_->ticks() == 0) {
      error = "cannot write " + options_.save_keys_path +
              ": the window closed before its first tick, so there is no session to save";
      return false;
    }
    const std::string text = session_file_text({seed_, session_.script(), engine_->ticks()});
    AtomicFile file;
    if (!file.open(options_.save_keys_path, error)) return false;
    if (std::fputs(text.c_str(), file.file()) < 0) {
      error = write_error(options_.save_keys_path, write_failure(file.file()));
      return false;  // the partial file goes with `file`
    }
    if (!file.commit(error)) return false;
  }
  return true;
}

int report_failure(const std::string& message) {
  std::fprintf(stderr, "moirelight: %s\n", message.c_str());
  return 1;
}

}  // namespace ml
