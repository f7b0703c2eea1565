#pragma once
// Everything the command line can ask for.
#include <cstdint>
#include <optional>
#include <string>

#include "capture/record_settings.hpp"
#include "patterns/own_patterns.hpp"
#include "present/layout.hpp"
#include "run/pacing.hpp"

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
  OwnPatterns own_patterns;         // --pattern's, the patterns file's or --play's
  std::string trace_path;           // "-" is standard output
  std::string screenshot_path;
  std::string save_keys_path;       // a window's session, written on exit
  double fps = kDefaultRateHz;      // ticks per second; 0 = as fast as possible
  std::string shots_dir;            // where Print Screen writes; empty: here
  std::string recordings_dir;       // where Ctrl+F7 writes; empty: here
  std::string record_path;          // recording of the run, as its extension says
  int record_fps = 0;               // samples per second; 0: the format's default
  RecordFormat record_format = RecordFormat::Gif;  // what Ctrl+F7 records
  int record_effort = kDefaultWebpEffort;         // WebP
  int record_scale = kDefaultVideoScale;          // video
  int record_crf = -1;                            // video; -1: the codec's default
  bool fullscreen = false;          // the window starts in desktop full screen
  int window_scale = 0;             // the window's whole multiple; 0: the largest that fits
  std::optional<Scaling> scaling;   // how the picture fills; unset: what fits the output best
  SaverMode saver = SaverMode::Off;
  uint32_t saver_window = 0;        // Embedded: the window drawn in; 0: the root
};

}  // namespace ml
