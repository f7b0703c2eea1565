/*
 * Opens a run's trace at the start and writes its closing files at the end. open() settles where
 * the trace goes and tests the other two paths; finish() then takes the trace, the screenshot and
 * the session in that order and returns at the first failure, so the files after it are not
 * written.
 */
#include "outputs/run_outputs.hpp"

#include "capture/png/screenshot.hpp"

namespace ml {

bool RunOutputs::open(std::string& error) {
  if (paths_.trace_path == "-") {
    trace_out_ = stdout;
  } else if (!paths_.trace_path.empty()) {
    if (!trace_file_.open(paths_.trace_path, error)) return false;
    trace_out_ = trace_file_.file();
  }
  if (!paths_.screenshot_path.empty() && !check_writable(paths_.screenshot_path, error))
    return false;
  if (!paths_.save_keys_path.empty() && !check_writable(paths_.save_keys_path, error))
    return false;
  // Made last, so trace() stays null when a path check above fails.
  if (trace_out_) trace_ = std::make_unique<Trace>(trace_out_);
  return true;
}

bool RunOutputs::finish(const Engine& engine, const SessionFile& session, std::string& error) {
  // The flush comes before the commit below, so a trace that cannot be fully written is given up
  // instead of committed.
  if (trace_ && !trace_->flush()) {
    error = write_error(trace_out_ == stdout ? "standard output" : paths_.trace_path,
                        write_failure(trace_out_));
    trace_file_.abandon();
    return false;
  }
  // Standard output was not opened here and has nothing to commit.
  if (!paths_.trace_path.empty() && paths_.trace_path != "-" && !trace_file_.commit(error))
    return false;
  if (!paths_.screenshot_path.empty() &&
      !save_screenshot(engine.gfx().screen(), paths_.screenshot_path, error))
    return false;
  if (!paths_.save_keys_path.empty()) {
    // Replays run to a session's last tick, and one closed before its
    // first has none: such a file could not be played back.
    if (session.ticks == 0) {
      error = "cannot write " + paths_.save_keys_path +
              ": the window closed before its first tick, so there is no session to save";
      return false;
    }
    const std::string text = session_file_text(session);
    AtomicFile file;
    if (!file.open(paths_.save_keys_path, error)) return false;
    if (std::fputs(text.c_str(), file.file()) < 0) {
      error = write_error(paths_.save_keys_path, write_failure(file.file()));
      return false;  // the partial file goes with `file`
    }
    if (!file.commit(error)) return false;
  }
  return true;
}

}  // namespace ml
