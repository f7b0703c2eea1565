// moirelight: the command line decides between a window and a scripted
// headless run.
#include <cstdio>

#include "headless/headless_runner.hpp"
#include "run/key_script.hpp"
#include "app/command_line.hpp"
#include "saver/saver.hpp"
#include "window/window.hpp"

// The exit status is 0 when help, version or the option table was printed, 2 for a usage error,
// and otherwise whatever the chosen runner returns.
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
  // Covers scripts from --keys and from --play alike, since a replay has copied its keys into
  // options.keys.
  if (!ml::parse_key_script(options.keys, keys, message)) {
    std::fprintf(stderr, "moirelight: --keys: %s\n", message.c_str());
    return 2;
  }
  // The order of these tests hides no conflict: resolve_saver_mode never leaves a screensaver mode
  // set on a headless run. It refuses keys there too, so run_screensaver is not passed any.
  if (options.headless) return ml::run_headless(options, std::move(keys));
  if (options.saver != ml::SaverMode::Off) return ml::run_screensaver(options);
  return ml::run_window(options, std::move(keys));
}
