/*
 * Sets up a run's optional outputs and writes them when it ends. open() picks the trace stream and
 * probes the other two paths, so a bad path is reported early; finish() settles the trace, then
 * the screenshot, then the session file, and stops at the first failure. An empty path means that
 * output was not asked for. open() must come before finish(), which relies on the stream chosen
 * there.
 */
#include "outputs/run_outputs.hpp"

#include "capture/screenshot.hpp"

namespace ml {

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
  // Made only after every check has passed. With no trace path it stays null, and finish() then
  // skips the flush.
  if (trace_out_) trace_ = std::make_unique<Trace>(trace_out_);
  return true;
}

bool RunOutputs::finish(const Engine& engine, const SessionFile& session, std::string& error) {
  if (trace_ && !trace_->flush()) {
    error = write_error(trace_out_ == stdout ? "standard output" : options_.trace_path,
                        write_failure(trace_out_));
    trace_file_.abandon();
    return false;
  }
  // Commit follows the flush, so what the flush writes is in the file first. Standard output has
  // no file to commit.
  if (!options_.trace_path.empty() && options_.trace_path != "-" && !trace_file_.commit(error))
    return false;
  if (!options_.screenshot_path.empty() &&
      !save_screenshot(engine.gfx().screen(), options_.screenshot_path, error))
    return false;
  if (!options_.save_keys_path.empty()) {
    // Replays run to a session's last tick, and one closed before its
    // first has none: such a file could not be played back.
    if (session.ticks == 0) {
      error = "cannot write " + options_.save_keys_path +
              ": the window closed before its first tick, so there is no session to save";
      return false;
    }
    const std::string text = session_file_text(session);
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
