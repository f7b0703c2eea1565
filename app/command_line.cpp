// The command line, parsed with CLI11.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/command_line.hpp"
#include "app/option_limits.hpp"
#include "app/option_table.hpp"
#include "app/saver_args.hpp"
#include "app/version.hpp"
#include "capture/record_format.hpp"
#include "gfx/screen.hpp"
#include "run/session_log.hpp"

namespace ml {

namespace {

// --play: the seed and keys of a saved session, and for a headless run
// the tick it ended at, unless --ticks says otherwise.
bool read_session(const std::string& path, std::size_t seed_or_keys_given, Options& o,
                  std::string& message) {
  if (seed_or_keys_given) {
    message = "--play: gives the seed and keys itself; drop --seed and --keys";
    return false;
  }
  std::ifstream in(path);
  std::stringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    message = "--play: cannot read " + path;
    return false;
  }
  SessionFile session;
  if (!parse_session_file(text.str(), session, message)) {
    message = "--play: " + path + ": " + message;
    return false;
  }
  o.seed = session.seed;
  o.keys = session.keys;
  if (o.headless && !o.ticks && session.ticks > 0) o.ticks = session.ticks;
  return true;
}

// The recording's file name, Ctrl+F7's format and the rate they are to
// take fit together.
bool check_recording(Options& o, const std::string* toggle_format, std::string& message) {
  if (toggle_format) {
    const std::optional<RecordFormat> f = record_format_named(*toggle_format);
    if (!f) {
      message = "--record-format: " + *toggle_format + " is not one of " + kRecordFormatNames;
      return false;
    }
    o.record_format = *f;
  }
  RecordFormat format = o.record_format;
  if (!o.record_path.empty()) {
    const std::optional<RecordFormat> f = record_format_of(o.record_path);
    if (!f) {
      message = "--record: " + o.record_path + ": the name must end in " + kRecordExtensions;
      return false;
    }
    format = *f;
  }
  if (o.record_fps > max_record_rate(format)) {
    message = "--record-fps: at most " + std::to_string(max_record_rate(format)) + " for " +
              (record_extension(format) + 1) + " (players stretch shorter frames)";
    return false;
  }
  if (format == RecordFormat::Mp4 && o.record_crf > kMp4CrfLimits.max) {
    message = "--record-crf: at most " + std::to_string(kMp4CrfLimits.max) + " for mp4";
    return false;
  }
  return true;
}

template <typename T>
CLI::Range range(OptionLimits<T> l) {
  return CLI::Range(l.min, l.max);
}

// "640x480"
std::string screen_size() {
  return std::to_string(Screen::kWidth) + 'x' + std::to_string(Screen::kHeight);
}
}  // namespace

ParseOutcome parse_command_line(int argc, const char* const* argv, Options& o,
                                std::string& message) {
  CLI::App app{"moirelight: animated moire patterns in " + screen_size() + ", 16 colours.\n"
               "Most keys start a pattern; Esc, then Y and Y again, quits.",
               "moirelight"};
  app.set_version_flag("--version", std::string("moirelight ") + version_string());
  app.get_formatter()->column_width(30);

  app.add_flag("--headless", o.headless,
               "No window: draw on a virtual screen, take keys only from --keys");
  app.add_option("--seed", o.seed,
                 "Seed the random generator (" + limits_text(kSeedLimits) +
                     ") instead of the clock")
      ->check(range(kSeedLimits));
  app.add_option("--keys", o.keys,
                 "Key script, e.g. 'Enter @600 H @1200 Esc Y Y' (@T: at tick T)");
  app.add_option("--ticks", o.ticks, "End the run when tick N has ended (N >= 1)")
      ->check(CLI::Range(uint32_t{1}, UINT32_MAX));
  app.add_option("--trace", o.trace_path, "Write the call trace to FILE ('-': standard output)")
      ->type_name("FILE");
  app.add_option("--screenshot", o.screenshot_path,
                 "When the run ends, write the screen to FILE as PNG")
      ->type_name("FILE");
  app.add_option("--fps", o.fps, "Ticks per second in a window (default 60; 0: unpaced)")
      ->check(range(kFpsLimits));
  app.add_option("--shots", o.shots_dir,
                 "Directory for the window's Print Screen pictures (default: here)")
      ->type_name("DIR")
      ->check(CLI::ExistingDirectory);
  app.add_option("--record", o.record_path,
                 std::string("Record the screen to FILE, ") + kRecordExtensions +
                     " (headless: time runs at --fps)")
      ->type_name("FILE");
  // GIF delays are whole centiseconds and players stretch those below 2.
  app.add_option("--record-fps", o.record_fps,
                 "Samples per second of the recording (GIF, WebP: " +
                     limits_text(kPictureRecordFpsLimits) + ", default " +
                     std::to_string(default_record_rate(RecordFormat::Gif)) + "; video: " +
                     limits_text(kRecordFpsLimits) + ", default " +
                     std::to_string(default_record_rate(RecordFormat::Mp4)) + ")")
      ->check(range(kRecordFpsLimits));
  std::string toggle_format;
  app.add_option("--record-format", toggle_format,
                 std::string("What Ctrl+F7 records: ") + kRecordFormatNames + " (default gif)")
      ->type_name("FORMAT");
  app.add_option("--record-effort", o.record_effort,
                 "WebP: " + std::to_string(kRecordEffortLimits.min) + " fastest to " +
                     std::to_string(kRecordEffortLimits.max) + " smallest (default " +
                     std::to_string(kDefaultWebpEffort) + ")")
      ->check(range(kRecordEffortLimits));
  app.add_option("--record-scale", o.record_scale,
                 "Video: each pixel as N x N (" + limits_text(kRecordScaleLimits) +
                     ", default " + std::to_string(kDefaultVideoScale) + ")")
      ->check(range(kRecordScaleLimits));
  app.add_option("--record-crf", o.record_crf,
                 "Video: lower is truer and larger (MP4 " + limits_text(kMp4CrfLimits) +
                     ", default " + std::to_string(kDefaultMp4Crf) + "; WebM " +
                     limits_text(kRecordCrfLimits) + ", default " +
                     std::to_string(kDefaultWebmCrf) + ")")
      ->check(range(kRecordCrfLimits));

  app.add_flag("--fullscreen", o.fullscreen, "Start the window in desktop full screen");
  app.add_option("--scale", o.window_scale,
                 "Open the window at N times " + screen_size() +
                     " (default: the largest that fits)")
      ->type_name("N")
      ->check(range(kWindowScaleLimits));
  app.add_option("--save-keys", o.save_keys_path,
                 "On exit, write the window's seed and keys (a key script) to FILE")
      ->type_name("FILE");
  std::string play_path;
  app.add_option("--play", play_path,
                 "Replay a --save-keys FILE: its seed and keys (headless: to its last tick)")
      ->type_name("FILE");

  SaverFlags saver;
  std::string window_id;
  app.add_flag("--root", saver.root,
               "Screensaver on the root window (or the window XSCREENSAVER_WINDOW names)");
  app.add_option("--window-id", window_id,
                 "Screensaver in the X window ID (0x... or decimal), which stays its owner's")
      ->type_name("ID");
  app.add_flag("--screensaver", saver.standalone,
               "Screensaver on every display until a key, click or mouse movement");

  // For the build: the manual page and the completion are made from it.
  bool print_option_table = false;
  app.add_flag("--option-table", print_option_table)->group("");

  const std::vector<std::string> args = with_long_saver_options(argc, argv);
  std::vector<const char*> arg_ptrs;
  for (const std::string& a : args) arg_ptrs.push_back(a.c_str());
  try {
    app.parse(static_cast<int>(arg_ptrs.size()), arg_ptrs.data());
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return ParseOutcome::Done;
  } catch (const CLI::CallForVersion&) {
    std::printf("%s\n", app.version().c_str());
    return ParseOutcome::Done;
  } catch (const CLI::ParseError& e) {
    message = e.what();
    return ParseOutcome::UsageError;
  }
  if (print_option_table) {
    std::fputs(option_table(app).c_str(), stdout);
    return ParseOutcome::Done;
  }
  if (o.trace_path.empty() && app.count("--trace")) {
    message = "--trace: empty file name";
    return ParseOutcome::UsageError;
  }
  if (o.screenshot_path.empty() && app.count("--screenshot")) {
    message = "--screenshot: empty file name";
    return ParseOutcome::UsageError;
  }
  if (std::isnan(o.fps)) {  // passes every range check
    message = "--fps: not a number";
    return ParseOutcome::UsageError;
  }
  if (o.record_path.empty() && app.count("--record")) {
    message = "--record: empty file name";
    return ParseOutcome::UsageError;
  }
  if (!check_recording(o, app.count("--record-format") ? &toggle_format : nullptr, message))
    return ParseOutcome::UsageError;
  if (!o.record_path.empty() && o.headless && o.fps == 0) {
    message = "--record: a headless run counts time at --fps, which must be above 0";
    return ParseOutcome::UsageError;
  }
  if (!play_path.empty() && !read_session(play_path, app.count("--seed") + app.count("--keys"),
                                          o, message))
    return ParseOutcome::UsageError;
  if (app.count("--window-id")) saver.window_id = window_id;
  if (!resolve_saver_mode(saver, std::getenv("XSCREENSAVER_WINDOW"), o, message))
    return ParseOutcome::UsageError;
  if (!o.save_keys_path.empty() && (o.headless || o.saver != SaverMode::Off)) {
    message = "--save-keys: only a window has a session to save";
    return ParseOutcome::UsageError;
  }
  // Only a window of our own has a size to choose.
  if ((o.fullscreen || o.window_scale) && (o.headless || o.saver != SaverMode::Off)) {
    message = std::string(o.fullscreen ? "--fullscreen" : "--scale") +
              ": only for the window, not " + (o.headless ? "--headless" : "a screensaver mode");
    return ParseOutcome::UsageError;
  }
  return ParseOutcome::Run;
}

}  // namespace ml
