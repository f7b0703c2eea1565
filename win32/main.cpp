// moirelight for Windows: the command line of the other builds (a window,
// or --headless scripted runs), and under the name moirelight.scr the
// arguments Windows gives a screensaver.
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/host_settings.hpp"
#include "capture/atomic_file.hpp"
#include "headless/headless_runner.hpp"
#include "run/key_script.hpp"
#include "win32/console.hpp"
#include "win32/saver_settings.hpp"
#include "win32/plain/scr_args.hpp"
#include "win32/win_host.hpp"

namespace {

// Returns the exit status for a bad command line, so that callers can report and leave in one
// statement.
int usage_error(const std::string& message) {
  std::fprintf(stderr, "moirelight: %s\n", message.c_str());
  return 2;
}

bool running_as_scr() {
  char path[MAX_PATH] = {};
  const DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A result of MAX_PATH means the path was cut short, so its last four characters would not be
  // the real ending.
  if (n < 4 || n >= MAX_PATH) return false;
  std::string ext(path + n - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".scr";
}

// The stored settings as a run's: seed 0 is the clock's.
ml::RunSettings stored_saver_run() {
  const ml::SaverSettings stored = ml::load_saver_settings();
  ml::RunSettings run;
  run.rate_hz = stored.speed_hz;
  if (stored.seed) run.seed = stored.seed;
  return run;
}

int run_scr(const ml::ScrCommand& command) {
  const auto window = reinterpret_cast<HWND>(command.window);
  switch (command.mode) {
    case ml::ScrMode::Saver: return ml::run_win32_saver(stored_saver_run(), nullptr);
    case ml::ScrMode::Preview:
      if (!::IsWindow(window))
        return usage_error("/p: " + std::to_string(command.window) + " is not a window");
      return ml::run_win32_preview(stored_saver_run(), window);
    case ml::ScrMode::Settings:
      return ml::run_settings_dialog(::IsWindow(window) ? window : nullptr);
    case ml::ScrMode::None: break;
  }
  return 2;
}

int run_command_line(int argc, char** argv) {
  ml::Options options;
  std::string message;
  switch (ml::parse_command_line(argc, argv, options, message)) {
    case ml::ParseOutcome::Done: return 0;
    case ml::ParseOutcome::UsageError: return usage_error(message + " (see --help)");
    case ml::ParseOutcome::Run: break;
  }
  std::vector<ml::ScheduledKey> keys;
  if (!ml::parse_key_script(options.keys, keys, message))
    return usage_error("--keys: " + message);
  if (options.headless) return ml::run_headless(ml::headless_settings(options), std::move(keys));
  if (options.saver == ml::SaverMode::Embedded)
    return usage_error("--root, --window-id: X11 screensaver modes; on Windows run "
                       "moirelight.scr /s");
  if (options.saver == ml::SaverMode::Standalone) {
    ml::RunOutputs files(ml::output_paths(options));
    return ml::run_win32_saver(ml::run_settings(options), &files);
  }
  return ml::run_win32_window(ml::window_settings(options), std::move(keys));
}

int run(int argc, char** argv) {
  // "/?" asks a Windows program for its help.
  std::vector<char*> args(argv, argv + argc);
  char help[] = "--help";
  if (argc == 2 && std::string(argv[1]) == "/?") args[1] = help;
  ml::ScrCommand command;
  std::string error;
  if (!ml::parse_scr_args(std::vector<std::string>(args.begin() + 1, args.end()),
                          running_as_scr(), command, error))
    return usage_error(error);
  if (command.mode != ml::ScrMode::None) return run_scr(command);
  return run_command_line(argc, args.data());
}

}  // namespace

// The command line comes as UTF-8: the manifest makes it the process's
// code page.
int main(int argc, char** argv) {
  ml::attach_console();
  // Ctrl+C, Ctrl+Break and the console closing remove partial files first.
  ml::remove_partial_files_on({});
  return ml::finish_console(run(argc, argv));
}
