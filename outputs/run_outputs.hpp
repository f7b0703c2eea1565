#pragma once
// What a run writes besides what it shows: the trace as it goes, and when
// it ends the closing screenshot and the session file. Each is checked
// before anything draws, and each appears whole or not at all.
#include <cstdio>
#include <memory>
#include <string>

#include "capture/output_file.hpp"
#include "gfx/trace.hpp"
#include "run/options.hpp"
#include "run/session_log.hpp"
#include "shell/engine.hpp"

namespace ml {

class RunOutputs {
 public:
  explicit RunOutputs(const Options& options) : options_(options) {}
  RunOutputs(const RunOutputs&) = delete;
  RunOutputs& operator=(const RunOutputs&) = delete;

  // Opens the trace and checks that the other files can be written; false
  // with `error` naming the file that cannot.
  bool open(std::string& error);
  // Where the engine's calls go; null without --trace.
  Trace* trace() { return trace_.get(); }

  // Writes the trace, the screenshot of `engine`'s screen and `session`;
  // false with `error`.
  bool finish(const Engine& engine, const SessionFile& session, std::string& error);

 private:
  const Options& options_;
  AtomicFile trace_file_;
  std::FILE* trace_out_ = nullptr;
  std::unique_ptr<Trace> trace_;
};

// Prints "moirelight: <message>" on standard error; returns status 1.
int report_failure(const std::string& message);

}  // namespace ml
