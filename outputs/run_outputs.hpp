#pragma once
// What a run writes besides what it shows: the trace as it goes, and when
// it ends the closing screenshot and the session file. Each is checked
// before anything draws, and each appears whole or not at all.
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "capture/atomic_file.hpp"
#include "gfx/trace.hpp"
#include "run/host_run.hpp"
#include "run/session_log.hpp"
#include "shell/engine.hpp"

namespace ml {

// The files a run is asked to write; an empty path asks for none.
struct OutputPaths {
  std::string trace_path;       // "-" is standard output
  std::string screenshot_path;  // the screen as the run ended
  std::string save_keys_path;   // a window's session
};

class RunOutputs final : public RunFiles {
 public:
  explicit RunOutputs(OutputPaths paths) : paths_(std::move(paths)) {}
  RunOutputs(const RunOutputs&) = delete;
  RunOutputs& operator=(const RunOutputs&) = delete;

  // Opens the trace and checks that the other files can be written; false
  // with `error` naming the file that cannot.
  bool open(std::string& error) override;
  // Where the engine's calls go; null without --trace.
  Trace* trace() override { return trace_.get(); }

  // Writes the trace, the screenshot of `engine`'s screen and `session`;
  // false with `error`.
  bool finish(const Engine& engine, const SessionFile& session, std::string& error) override;

 private:
  OutputPaths paths_;
  AtomicFile trace_file_;
  std::FILE* trace_out_ = nullptr;
  std::unique_ptr<Trace> trace_;
};

}  // namespace ml
