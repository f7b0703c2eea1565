#pragma once
// The run every host makes around the engine driver, written once: the
// run's files checked, where it is shown opened, the engine's calls
// traced, the host's loop until the run is over, the files finished, and
// the exit status. A host brings only where events come from and where
// frames go.
#include <string>

#include "gfx/trace.hpp"
#include "run/engine_driver.hpp"
#include "run/session_log.hpp"
#include "shell/engine.hpp"

namespace ml {

// What a run writes besides what it shows: the trace as it goes, and when
// it ends whatever else it was asked for (outputs/ writes them as files).
class RunFiles {
 public:
  virtual ~RunFiles() = default;
  // Checks before anything is shown that every file can be written; false
  // with `error` naming the file that cannot.
  virtual bool open(std::string& error) = 0;
  // Where the engine's calls go; null when nobody asked.
  virtual Trace* trace() = 0;
  // The run is over: `engine` as it ended, `session` as it was typed;
  // false with `error`.
  virtual bool finish(const Engine& engine, const SessionFile& session, std::string& error) = 0;
};

// A host's side of a run.
class RunHost {
 public:
  virtual ~RunHost() = default;
  // Opens what the run is shown in, once the files are checked; false
  // with `error`, the whole message.
  virtual bool open(std::string& error) = 0;
  // Shows the run until it is over, and closes what open() opened; false
  // when something the host wrote itself (a recording) failed.
  virtual bool show(EngineDriver& driver) = 0;
};

// Runs `host` with a driver made from `settings`, and `files` (null: none);
// returns the exit status: the program's, or 1 when a file, the host's
// opening or its own writing failed, told on standard error.
int run_host(DriverSettings settings, RunFiles* files, RunHost& host);

// Prints "moirelight: <message>" on standard error; returns status 1.
int report_failure(const std::string& message);

}  // namespace ml
