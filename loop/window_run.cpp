/*
 * Connects the window settings to the common host runner. run_window() prepares the output files,
 * the driver settings and a WindowHost, and hands them to run_host(). The host's open() gets the
 * window and starts a command-line recording; show() uses that window, so open() must have
 * succeeded first.
 */
#include "loop/window_run.hpp"

#include <memory>

#include "capture/atomic_file.hpp"
#include "keyboard/pc_keyboard.hpp"
#include "run/host_run.hpp"

namespace ml {

namespace {

class WindowHost final : public RunHost {
 public:
  WindowHost(const WindowSettings& s, const WindowOpener& open)
      : settings_(s), open_(open), recording_(s.record, s.record_format, s.recordings_dir) {}

  bool open(std::string& error) override {
    // The recording's file is made once there is a window to record.
    if (!settings_.record_path.empty() && !check_writable(settings_.record_path, error))
      return false;
    output_ = open_(settings_, error);
    if (!output_) {
      error = "no display (" + error + "); --headless runs without one";
      return false;
    }
    // An empty path asks for no recording and counts as success; a recording that can't start
    // fails the whole open.
    return settings_.record_path.empty() || recording_.start(settings_.record_path, error);
  }

  bool show(EngineDriver& driver) override {
    std::make_unique<WindowLoop>(driver, *output_, recording_, settings_.shots_dir)->run();
    // run() has stopped the recording by now, so the answer is final; a write error in a Ctrl+F7
    // recording leaves it true.
    return !recording_.command_line_failed();
  }

 private:
  // Both are references, so the settings and the opener must outlive the host.
  const WindowSettings& settings_;
  const WindowOpener& open_;
  WindowRecording recording_;
  WindowView* output_ = nullptr;
};

}  // namespace

int run_window(const WindowSettings& settings, std::vector<ScheduledKey> keys,
               const WindowOpener& open) {
  RunOutputs files(settings.files);
  WindowHost host(settings, open);
  // A real keyboard, and so a PC's buffer: 15 keystrokes wait at most.
  return run_host(driver_settings(settings.run, std::move(keys), kPcKeyBufferKeys), &files, host);
}

}  // namespace ml
