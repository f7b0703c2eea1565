#pragma once
// Scripted runs without a window: keys from the script only, waits take no
// time, and the run ends at the tick limit, when the script runs out at a
// read that waits, or when the program quits.
#include <string>
#include <vector>

#include "capture/record_settings.hpp"
#include "outputs/run_outputs.hpp"
#include "run/key_script.hpp"
#include "run/run_settings.hpp"

namespace ml {

class EngineDriver;
class Recorder;

struct HeadlessSettings {
  RunSettings run;
  OutputPaths files;
  std::string record_path;  // recording of the run, as its extension says
  RecordSettings record;
};

// Returns the exit status: 0 normal end, 1 an output file failed.
int run_headless(const HeadlessSettings& settings, std::vector<ScheduledKey> keys);

// Runs `driver` scripted until it is over or at its tick limit; returns
// the program's exit status (0 unless it quit with another). With a
// recorder, the screen is recorded with time counted in ticks at
// `tick_rate` a second.
int drive_headless(EngineDriver& driver, Recorder* recorder = nullptr, double tick_rate = kDefaultRateHz);

}  // namespace ml
