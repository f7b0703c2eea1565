/*
 * Ties the recorder to the window's clock. Starts from the command line and from Ctrl+F7 all pass
 * through began(), showing() turns window times into times since the recording's first picture,
 * and next_sample_ns() turns them back. Whether a recording is going on is asked of the recorder
 * each time, since add_frame() can end it.
 */
#include "loop/window_recording.hpp"

#include <chrono>
#include <cstdio>
#include <limits>

#include "capture/shot_names.hpp"

namespace ml {

bool WindowRecording::began(bool ok, const std::string& name, bool from_command_line) {
  if (!ok) return false;
  path_ = name;
  // Lets the first showing() set a new origin; a kept one would count this recording's time from
  // the earlier recording's start.
  origin_ns_.reset();
  from_command_line_ = from_command_line;
  std::fprintf(stderr, "moirelight: recording started: %s\n", name.c_str());
  return true;
}

bool WindowRecording::start(const std::string& path, std::string& error) {
  return began(recorder_.start(path, error), path, true);
}

bool WindowRecording::start(std::unique_ptr<ByteSink> sink, const std::string& name,
                            std::string& error) {
  return began(recorder_.start(std::move(sink), name, error), name, true);
}

void WindowRecording::toggle(std::time_t wall_time) {
  if (recording()) {
    stop();
    return;
  }
  const std::string path = next_recording_path(dir_, wall_time, record_extension(format_));
  std::string error;
  // Passing false keeps a later write error in this recording from setting command_line_failed_.
  if (!began(recorder_.start(path, error), path, false))
    std::fprintf(stderr, "moirelight: %s\n", error.c_str());
}

void WindowRecording::stop() {
  if (!recording()) return;
  recorder_.stop();
  std::fprintf(stderr, "moirelight: recording stopped: %s\n", path_.c_str());
}

void WindowRecording::showing(const Frame& frame, int64_t now_ns) {
  if (!recording()) return;
  if (!origin_ns_) origin_ns_ = now_ns;
  recorder_.add_frame(frame, std::chrono::nanoseconds(now_ns - *origin_ns_));
  // Only a failed write ends a recording here; the recorder has said so.
  if (!recording() && from_command_line_) command_line_failed_ = true;
}

int64_t WindowRecording::next_sample_ns() const {
  if (!recording() || !origin_ns_) return std::numeric_limits<int64_t>::max();
  // With the origin at 5 s and the next sample at 0.1 s, this gives 5.1 s.
  return *origin_ns_ + recorder_.next_sample_time().count();
}

}  // namespace ml
