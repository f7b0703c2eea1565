// moirelight: the command line decides between a window, a screensaver and
// a scripted headless run, and sets up the signals that end each.
#include <csignal>
#include <cstdio>

#include "app/command_line.hpp"
#include "app/host_settings.hpp"
#include "capture/atomic_file.hpp"
#include "headless/headless_runner.hpp"
#include "run/key_script.hpp"
#include "saver/saver.hpp"
#include "window/window.hpp"

namespace {

ml::ScreensaverSettings screensaver_settings(const ml::Options& o) {
  return {.run = ml::run_settings(o),
          .files = ml::output_paths(o),
          .embedded = o.saver == ml::SaverMode::Embedded,
          .window = o.saver_window,
          .scaling = o.scaling};
}

}  // namespace

int main(int argc, char** argv) {
  ml::Options options;
  std::string message;
  switch (ml::parse_command_line(argc, argv, options, message)) {
    case ml::ParseOutcome::Done: return 0;
    case ml::ParseOutcome::UsageError:
      std::fprintf(stderr, "moirelight: %s (see --help)\n", message.c_str());
      return 2;
    case ml::ParseOutcome::Run: break;
  }
  std::vector<ml::ScheduledKey> keys;
  if (!ml::parse_key_script(options.keys, keys, message)) {
    std::fprintf(stderr, "moirelight: --keys: %s\n", message.c_str());
    return 2;
  }
  if (options.headless) {
    // Nothing else ends a headless run early: each ending signal removes
    // the partial files first.
    ml::remove_partial_files_on({SIGINT, SIGTERM, SIGHUP});
    return ml::run_headless(ml::headless_settings(options), std::move(keys));
  }
  if (options.saver != ml::SaverMode::Off) {
    // SIGINT and SIGTERM end a screensaver cleanly: SDL makes them a quit
    // request, and a daemon's window waits for them.
    ml::remove_partial_files_on({SIGHUP});
    return ml::run_screensaver(screensaver_settings(options));
  }
  // SDL makes SIGINT and SIGTERM a quit request, which saves the session;
  // SIGHUP, which a window started from a terminal gets when the terminal
  // closes, becomes SIGTERM.
  std::signal(SIGHUP, [](int) { std::raise(SIGTERM); });
  return ml::run_desktop_window(ml::window_settings(options), std::move(keys));
}
