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
  if (trace_out_) trace_ = std::make_unique<Trace>(trace_out_);
  return true;
}

bool RunOutputs::finish(const Engine& engine, const SessionFile& session, std::string& error) {
  if (trace_ && !trace_->flush()) {
    trace_file_.abandon();
    error = "cannot write " + options_.trace_path + ": write failed";
    return false;
  }
  if (!options_.trace_path.empty() && options_.trace_path != "-" && !trace_file_.commit(error))
    return false;
  if (!options_.screenshot_path.empty() &&
      !save_screenshot(engine.gfx().screen(), options_.screenshot_path, error))
    return false;
  if (!options_.save_keys_path.empty()) {
    const std::string text = session_file_text(session);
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

int report_failure(const std::string& message) {
  std::fprintf(stderr, "moirelight: %s\n", message.c_str());
  return 1;
}

}  // namespace ml
