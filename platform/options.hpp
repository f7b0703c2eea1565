#pragma once
// Everything the command line can ask for.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/gif_timing.hpp"

namespace ml {

struct Options {
  bool headless = false;
  std::optional<uint16_t> seed;     // otherwise the clock's seconds
  std::string keys;                 // key script
  std::optional<uint32_t> ticks;    // end after this tick
  std::string trace_path;           // "-" is standard output
  std::string screenshot_path;
  double fps = 60;                  // ticks per second; 0 = as fast as possible
  std::string shots_dir;            // where Print Screen writes; empty: here
  std::string record_path;          // animated GIF of the run
  int record_fps = kDefaultRecordRate;  // samples per second of the recording
};

enum class ParseOutcome { Run, Done, UsageError };

// Parses argv. Done: --help or --version was printed. UsageError:
// `message` is the one-line error to print.
ParseOutcome parse_command_line(int argc, const char* const* argv, Options& options,
                                std::string& message);

}  // namespace ml
