#pragma once
// Everything the command line can ask for.
#include <cstdint>
#include <optional>
#include <string>

#include "capture/gif_timing.hpp"

namespace ml {

// Drawing as a screensaver: into a window someone else owns (a screensaver
// daemon's, or the root window), or in windows of our own that any input
// closes.
enum class SaverMode : uint8_t { Off, Embedded, Standalone };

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
  SaverMode saver = SaverMode::Off;
  uint32_t saver_window = 0;        // Embedded: the window drawn in; 0: the root
};

enum class ParseOutcome { Run, Done, UsageError };

// Parses argv. Done: --help or --version was printed. UsageError:
// `message` is the one-line error to print. Screensaver daemons' single-dash
// -root and -window-id are taken too, and the environment's
// XSCREENSAVER_WINDOW names the window to draw in when no other mode is
// asked for, and the virtual root for --root.
ParseOutcome parse_command_line(int argc, const char* const* argv, Options& options,
                                std::string& message);

}  // namespace ml
