#pragma once
// A window's run, whatever window library shows it: the run's files, the
// recording the command line names, the window's pictures and Ctrl+F7
// recordings, and a PC keyboard's buffer. A host only opens its window.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "capture/record_format.hpp"
#include "capture/record_settings.hpp"
#include "outputs/run_outputs.hpp"
#include "present/layout.hpp"
#include "run/key_script.hpp"
#include "run/run_settings.hpp"
#include "loop/window_loop.hpp"

namespace ml {

struct WindowSettings {
  RunSettings run;
  OutputPaths files;
  std::string shots_dir;       // where Print Screen writes; empty: here
  std::string recordings_dir;  // where Ctrl+F7 writes; empty: here
  std::string record_path;     // recording of the run, as its extension says
  RecordSettings record;
  RecordFormat record_format = RecordFormat::Gif;  // what Ctrl+F7 records
  int scale = 0;                   // the window's whole multiple; 0: the largest that fits
  bool fullscreen = false;         // the window starts in desktop full screen
  std::optional<Scaling> scaling;  // how the picture fills; unset: what fits best
};

// Opens the host's window as `settings` ask; null with `error` when there
// is no display to open it on. What it returns lives as long as the run.
using WindowOpener = std::function<WindowView*(const WindowSettings& settings, std::string& error)>;

// Runs the window `open` opens; returns the exit status.
int run_window(const WindowSettings& settings, std::vector<ScheduledKey> keys,
               const WindowOpener& open);

}  // namespace ml
