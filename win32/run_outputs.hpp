#pragma once
// What a run writes besides its pictures: --trace, --screenshot when it
// ends, --save-keys. Every file is checked before anything draws and
// appears whole or not at all.
#include <cstdio>
#include <memory>
#include <string>

#include "capture/output_file.hpp"
#include "gfx/trace.hpp"
#include "run/engine_driver.hpp"
#include "run/options.hpp"

namespace ml {

class RunOutputs {
 public:
  explicit RunOutputs(const Options& options) : options_(options) {}

  // False with `error` naming the file that cannot be written.
  bool open(std::string& error);
  // The trace follows everything `engine` draws from now on.
  void attach(Engine& engine);
  // Writes the trace, the screenshot and the session; false with `error`.
  bool finish(const EngineDriver& driver, std::string& error);

 private:
  const Options& options_;
  AtomicFile trace_file_;
  std::FILE* trace_out_ = nullptr;
  std::unique_ptr<Trace> trace_;
};

// The seed a run without --seed takes: the clock's seconds.
uint16_t run_seed(const Options& options);

}  // namespace ml
