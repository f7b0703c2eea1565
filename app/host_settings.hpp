#pragma once
// The options, told to each host as the small settings it takes.
#include "app/options.hpp"
#include "headless/headless_runner.hpp"
#include "outputs/run_outputs.hpp"
#include "run/run_settings.hpp"
#include "loop/window_run.hpp"

namespace ml {

RunSettings run_settings(const Options& options);
OutputPaths output_paths(const Options& options);
// What each recording of the run is asked for.
RecordSettings record_settings(const Options& options);
HeadlessSettings headless_settings(const Options& options);
WindowSettings window_settings(const Options& options);

}  // namespace ml
