#pragma once
// Recording what the window shows, on the window's clock: the recording
// the command line names, from the first picture on, and Ctrl+F7 to start
// and stop recordings into timestamped files. A recording's time begins
// with the first picture it is shown. Starts and stops are told on
// standard error; a write error is told once (by the recorder), ends that
// recording, and the window goes on.
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "capture/recorder.hpp"

namespace ml {

class WindowRecording {
 public:
  // `rate` samples a second; Ctrl+F7 recordings go into `dir` (empty: the
  // current directory), as GIFs.
  WindowRecording(int rate, std::string dir) : recorder_(rate), dir_(std::move(dir)) {}
  // Ctrl+F7 records in `format`; each recording as `settings` ask, keeping
  // pace with the window.
  WindowRecording(RecordSettings settings, RecordFormat format, std::string dir)
      : recorder_(with_pace(settings)), dir_(std::move(dir)), format_(format) {}

  // The command line's recording, before any other; false with `error`
  // naming the file.
  bool start(const std::string& path, std::string& error);
  // The same over any sink; `name` is what messages call it.
  bool start(std::unique_ptr<ByteSink> sink, const std::string& name, std::string& error);
  // Ctrl+F7: stops the recording going on, else starts one named for
  // `wall_time`.
  void toggle(std::time_t wall_time);
  // Ends the recording going on, its file complete.
  void stop();

  // The window shows `frame` at `now_ns`: every sample due by then shows
  // it. Call before the picture changes, and when woken for a sample.
  void showing(const Frame& frame, int64_t now_ns);
  // When the next sample falls due; INT64_MAX while none can (nothing
  // recording, or nothing shown to it yet).
  int64_t next_sample_ns() const;

  bool recording() const { return recorder_.recording(); }
  // The file of the recording going on, or of the last one.
  const std::string& path() const { return path_; }
  // The command line's recording ended in a write error.
  bool command_line_failed() const { return command_line_failed_; }

 private:
  // After the recorder's start: `ok` when it started.
  bool began(bool ok, const std::string& name, bool from_command_line);
  static RecordSettings with_pace(RecordSettings s) {
    s.keep_pace = true;
    return s;
  }

  Recorder recorder_;
  std::string dir_;
  RecordFormat format_ = RecordFormat::Gif;
  std::string path_;
  std::optional<int64_t> origin_ns_;
  bool from_command_line_ = false;
  bool command_line_failed_ = false;
};

}  // namespace ml
