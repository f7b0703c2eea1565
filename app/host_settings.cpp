/*
 * Copies the parsed options into the settings structs that the headless and window hosts take, so
 * those hosts need not know the command line. The headless and window builders share the run, file
 * and recording helpers, which keeps a common option the same in both. Keys are not carried here:
 * main parses them and passes them separately.
 */
#include "app/host_settings.hpp"

namespace ml {

RunSettings run_settings(const Options& o) {
  return {.seed = o.seed, .ticks = o.ticks, .rate_hz = o.fps, .own_patterns = o.own_patterns};
}

OutputPaths output_paths(const Options& o) {
  return {.trace_path = o.trace_path, .screenshot_path = o.screenshot_path,
          .save_keys_path = o.save_keys_path};
}

RecordSettings record_settings(const Options& o) {
  return {.rate = o.record_fps, .webp_effort = o.record_effort, .video_scale = o.record_scale,
          .video_crf = o.record_crf};
}

HeadlessSettings headless_settings(const Options& o) {
  return {.run = run_settings(o), .files = output_paths(o), .record_path = o.record_path,
          .record = record_settings(o)};
}

WindowSettings window_settings(const Options& o) {
  return {.run = run_settings(o),
          .files = output_paths(o),
          .shots_dir = o.shots_dir,
          .recordings_dir = o.recordings_dir,
          .record_path = o.record_path,
          .record = record_settings(o),
          .record_format = o.record_format,
          .scale = o.window_scale,
          .fullscreen = o.fullscreen,
          .scaling = o.scaling};
}

}  // namespace ml
