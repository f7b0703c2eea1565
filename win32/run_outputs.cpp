/*
 * Handles a run's files in three steps: open checks the paths before the run, attach connects the
 * trace to the engine, and finish writes the results afterwards. While trace_out_ is null, attach
 * does nothing and finish has no trace to flush. finish stops at the first failure, so the outputs
 * after it are not written.
 */
#include "win32/run_outputs.hpp"

#include <ctime>

#include "capture/screenshot.hpp"
#include "run/session_log.hpp"

namespace ml {

// The clock is cut to its low 16 bits, so these seeds come round again after 65536 seconds, about
// 18 hours.
uint16_t run_seed(const Options& options) {
  return options.seed ? *options.seed : static_cast<uint16_t>(std::time(nullptr) & 0xFFFF);
}

bool RunOutputs::open(std::string& error) {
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
  return true;
}

void RunOutputs::attach(Engine& engine) {
  if (!trace_out_) return;
  trace_ = std::make_unique<Trace>(trace_out_);
  engine.set_trace(trace_.get());
}

bool RunOutputs::finish(const EngineDriver& driver, std::string& error) {
  // Flushed before the commit, so that the file put in place holds the whole trace.
  if (trace_ && !trace_->flush()) {
    trace_file_.abandon();
    error = "cannot write " + options_.trace_path + ": write failed";
    return false;
  }
  if (!options_.trace_path.empty() && options_.trace_path != "-" && !trace_file_.commit(error))
    return false;
  if (!options_.screenshot_path.empty() &&
      !save_screenshot(driver.engine().gfx().screen(), options_.screenshot_path, error))
    return false;
  if (!options_.save_keys_path.empty()) {
    const std::string text = session_file_text(driver.session());
    AtomicFile file;
    if (!file.open(options_.save_keys_path, error)) return false;
    if (std::fputs(text.c_str(), file.file()) < 0) {
      file.abandon();
      error = "cannot write " + options_.save_keys_path + ": write failed";
      return false;
    }
    if (!file.commit(error)) return false;
  }
  return true;
}

}  // namespace ml
