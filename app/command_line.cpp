// The command line, parsed with CLI11.
#include <CLI/CLI.hpp>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/command_line.hpp"
#include "app/help_text.hpp"
#include "app/option_limits.hpp"
#include "app/output_clash.hpp"
#include "app/option_table.hpp"
#include "app/option_words.hpp"
#include "app/patterns_file.hpp"
#include "app/saver_args.hpp"
#include "app/unused_options.hpp"
#include "app/version.hpp"
#include "capture/desktop_folders.hpp"
#include "capture/record_format.hpp"
#include "gfx/screen.hpp"
#include "patterns/pattern_words.hpp"
#include "present/layout.hpp"
#include "run/key_script.hpp"
#include "run/session_log.hpp"

namespace ml {

namespace {

// --play: the seed and keys of a saved session, and for a headless run
// the tick it ended at, unless --ticks says otherwise.
bool read_session(const std::string& path, std::size_t seed_or_keys_given, Options& o,
                  std::string& message) {
  // Counts of --seed and --keys added together, so either one alone is enough to refuse. A session
  // brings both values, and a second source would leave unclear which one the replay follows.
  if (seed_or_keys_given) {
    message = "--play: gives the seed and keys itself; drop --seed and --keys";
    return false;
  }
  if (path.empty()) {
    message = "--play: empty file name";
    return false;
  }
  std::string text;
  // The reader's own words come back in `message`, which is then put behind the option's name, so
  // the user sees which option the failing file belongs to.
  if (!read_session_text(path, text, message)) {
    message = "--play: " + message;
    return false;
  }
  SessionFile session;
  // These keys are parsed only as a check and then dropped. main parses o.keys again for the run,
  // but a fault found there would be reported as one of --keys, so a bad script has to be caught
  // here, where the message can name the session file.
  std::vector<ScheduledKey> keys;
  if (!parse_session_file(text, session, message) ||
      !parse_key_script(session.keys, keys, message)) {
    message = "--play: " + path + ": " + message;
    return false;
  }
  // Options change only from here on, after the whole file has been read and both parses have
  // passed, so a refused session leaves `o` as it was.
  o.seed = session.seed;
  o.keys = session.keys;
  o.own_patterns = session.own_patterns;
  // A tick count from --ticks wins over the session's. A window takes no end from the session, so
  // it stays open after the replayed keys have run out.
  if (o.headless && !o.ticks) o.ticks = session.ticks;
  return true;
}

// "gif", "webp", "mp4", "webm": what --record-format takes.
std::vector<std::string> record_format_names() {
  std::vector<std::string> names;
  // record_extension gives the extension with its dot, and the + 1 steps over that first
  // character: ".gif" becomes "gif".
  for (RecordFormat f : {RecordFormat::Gif, RecordFormat::Webp, RecordFormat::Mp4,
                         RecordFormat::Webm})
    names.emplace_back(record_extension(f) + 1);
  return names;
}

// A screenshot is a PNG: a name that says another kind of picture or a
// recording is refused; any other name (x.out, a device such as
// /dev/stdout or NUL) is written as it is.
bool names_other_picture(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  const std::size_t folder = path.find_last_of("/\\");
  // A dot before the last separator belongs to a folder. In "shots.d/out" the dot is at 7 - 2 = 5
  // and the slash at 7, so the file has no extension and is accepted. An empty path has no dot
  // either, which lets the caller ask without first checking that --screenshot was given.
  if (dot == std::string::npos || (folder != std::string::npos && dot < folder)) return false;
  std::string extension = path.substr(dot + 1);
  // Lower case makes "A.JPG" match "jpg" below. The cast to unsigned char is needed because
  // std::tolower is undefined for negative values, which a plain char holding a non-ASCII byte can
  // have.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (record_format_named(extension)) return true;
  for (const char* picture : {"jpg", "jpeg", "bmp", "tif", "tiff", "ico", "avif", "heic"})
    if (extension == picture) return true;
  return false;
}

// The recording's file name, Ctrl+F7's format and the rate they are to
// take fit together.
bool check_recording(Options& o, const std::string* toggle_format, std::string& message) {
  // Null means --record-format was not given, and o.record_format then keeps the value it came
  // with. The chosen format is stored even when --record is there too, since Ctrl+F7 has its own
  // use for it.
  if (toggle_format) {
    const std::optional<RecordFormat> f = record_format_named(*toggle_format);
    if (!f) {
      message = "--record-format: " + *toggle_format + " is not one of " + kRecordFormatNames;
      return false;
    }
    o.record_format = *f;
  }
  // The limits below are judged against one format: that of the --record file when there is one,
  // else the one Ctrl+F7 uses. The file's format stays in this local and does not replace
  // o.record_format.
  RecordFormat format = o.record_format;
  if (!o.record_path.empty()) {
    const std::optional<RecordFormat> f = record_format_of(o.record_path);
    if (!f) {
      message = "--record: " + o.record_path + ": the name must end in " + kRecordExtensions;
      return false;
    }
    format = *f;
  }
  // The option's own check only knows the widest range over the formats, so a rate can pass it and
  // still be too fast for the format at hand. That can be settled only here, after the whole line
  // has been read.
  if (o.record_fps > max_record_rate(format)) {
    // Without --record the rate is Ctrl+F7's, whose format may be no one's choice.
    const std::string what = o.record_path.empty()
                                 ? std::string("the ") + (record_extension(format) + 1) +
                                       " recordings Ctrl+F7 makes (--record-format picks another)"
                                 : o.record_path;
    message = "--record-fps: at most " + std::to_string(max_record_rate(format)) + " for " +
              what + ": players stretch shorter frames";
    return false;
  }
  // --record-crf is checked while parsing against WebM's limits, the wider of the two, so MP4's
  // lower top has to be held to separately.
  if (format == RecordFormat::Mp4 && o.record_crf > kMp4CrfLimits.max) {
    message = "--record-crf: at most " + std::to_string(kMp4CrfLimits.max) + " for mp4";
    return false;
  }
  return true;
}

// --pattern KEY=WORDS, each for a key of its own.
bool bind_patterns(const std::vector<std::string>& texts, OwnPatterns& own,
                   std::string& message) {
  for (const std::string& text : texts) {
    PatternBinding b;
    if (!parse_pattern_binding(text, b, message)) {
      message = "--pattern: " + message;
      return false;
    }
    // bind answers false when the key is already taken. For two --pattern options that is an
    // error, as neither has a better claim to the key than the other.
    if (!own.bind(b.key, b.requests)) {
      message = "--pattern: " + quoted_word(text) + ": a second pattern for the key " +
                pattern_key_name(b.key);
      return false;
    }
  }
  return true;
}

// The patterns file's lines for the keys --pattern left to their rows:
// the file --patterns names, else for a window or a screensaver the
// desktop's, if there is one. Scripted runs read none unless told to, so
// that they come out the same on every machine.
bool add_patterns_file(const std::string* named, bool headless, OwnPatterns& own,
                       std::string& message) {
  std::string path;
  if (named) {
    if (named->empty()) {
      message = "--patterns: empty file name";
      return false;
    }
    path = *named;
  } else {
    // A headless run stops here only when no file was named; with --patterns it reads that file
    // like the other modes.
    if (headless) return true;
    path = patterns_file_path(kConfigPlace, std::getenv);
    // With an error code exists does not throw, and a file that is simply not there gives false
    // with `ec` clear, which is no error for the desktop's file. If the lookup itself fails, `ec`
    // is set and the read below goes ahead, so the trouble is reported instead of being passed
    // over.
    std::error_code ec;
    if (path.empty() || (!std::filesystem::exists(path, ec) && !ec)) return true;
  }
  // The file is read into a table of its own, so its lines are not measured against the keys
  // --pattern has bound, and a failed read leaves `own` untouched.
  OwnPatterns from_file;
  if (!read_patterns_file(path, from_file, message)) {
    message = (named ? "--patterns: " : "patterns file: ") + message;
    return false;
  }
  // The result of bind is ignored on purpose: false means --pattern already holds the key, and its
  // binding wins. This relies on bind_patterns having run first.
  for (int key = 0; key < kPatternKeyCount; ++key)
    if (const PatternRequests* r = from_file.find(key)) own.bind(key, *r);
  return true;
}

// Takes the same limits object that limits_text prints, so a description and its check cannot
// drift apart.
CLI::Validator range(OptionLimits<int> l) { return whole_number_within(l.min, l.max); }

// "640x480"
std::string screen_size() {
  return std::to_string(Screen::kWidth) + 'x' + std::to_string(Screen::kHeight);
}
}  // namespace

// Works in stages: register the options, look for a plain help request, parse, then check what no
// single option can judge alone. CLI11 writes many values straight into `o` while it parses, so
// `o` may be partly filled when the outcome is Done or UsageError, and only Run makes it fit to
// use. Each check returns at the first fault, so one message is told at a time.
ParseOutcome parse_command_line(int argc, const char* const* argv, Options& o,
                                std::string& message) {
  CLI::App app{"moirelight: animated moire patterns in " + screen_size() + ", 16 colours.\n"
               "Most keys start a pattern; Esc, then Y and Y again, quits.",
               "moirelight"};
  app.set_help_flag("-h,--help", "Show this help and exit");
  app.set_version_flag("--version", std::string("moirelight ") + version_string(),
                       "Show the version and exit");
  app.formatter(std::make_shared<HelpFormatter>());
  app.get_formatter()->column_width(30);
  // Without this CLI11 would throw on arguments it does not know. Now it keeps them aside, and
  // extras_message reads them after the parse.
  app.allow_extras();  // told in the program's words below

  app.add_flag("--headless", o.headless,
               "No window: draw on a virtual screen, take keys only from --keys");
  app.add_option("--seed", o.seed,
                 "Seed the random generator (" + limits_text(kSeedLimits) +
                     ") instead of the clock")
      ->type_name("N")
      ->check(range(kSeedLimits));
  app.add_option("--keys", o.keys,
                 "Key script, e.g. 'Enter @600 H @1200 Esc Y Y' (@T: at tick T)")
      ->type_name("SCRIPT");
  // CLI11 holds a reference to this and to the other locals bound below, and fills them during
  // parse, so they must be declared in this scope and live until then.
  std::vector<std::string> pattern_texts;
  // An option bound to a vector would go on taking the arguments after its first value.
  // allow_extra_args(false) limits each --pattern to one value, so several patterns need the
  // option repeated, and the texts gather in the order given.
  app.add_option("--pattern", pattern_texts,
                 "Key KEY starts the pattern WORDS describe, e.g. 'H=E1-E8 E44:black "
                 "style=5' (once per key)")
      ->type_name("KEY=WORDS")
      ->allow_extra_args(false);
  std::string patterns_path;
  app.add_option("--patterns", patterns_path,
                 "Read KEY=WORDS lines from FILE instead of the patterns file "
                 "(headless: none unless given); --pattern wins for its key")
      ->type_name("FILE");
  app.add_option("--ticks", o.ticks, "End the run when tick N has ended (N >= 1)")
      ->type_name("N")
      ->check(whole_number_within(1, UINT32_MAX));
  app.add_option("--trace", o.trace_path, "Write the call trace to FILE ('-': standard output)")
      ->type_name("FILE");
  app.add_option("--screenshot", o.screenshot_path,
                 "When the run ends, write the screen to FILE as PNG")
      ->type_name("FILE");
  // Slower than Ctrl+F11 goes, a tick outlasts what a recording's frame can
  // hold, and a headless recording's samples grow with the time it covers.
  app.add_option("--fps", o.fps,
                 "Ticks per second in a window (" + std::to_string(static_cast<int>(kMinRateHz)) + "-" +
                     std::to_string(static_cast<int>(kFpsLimits.max)) + ", default 60; 0: unpaced)")
      ->type_name("N")
      ->check(zero_or_within(kMinRateHz, kFpsLimits.max));
  app.add_option("--shots", o.shots_dir,
                 "Folder for the window's pictures and recordings (default: a moirelight "
                 "folder in the desktop's pictures and videos folders, else here)")
      ->type_name("DIR")
      ->check(writable_directory());
  app.add_option("--record", o.record_path,
                 std::string("Record the screen to FILE, ") + kRecordExtensions +
                     " (headless: time runs at --fps)")
      ->type_name("FILE");
  // GIF delays are whole centiseconds and players stretch those below 2.
  const std::string video_fps = "; video: " + limits_text(kRecordFpsLimits) + ", default " +
                                std::to_string(default_record_rate(RecordFormat::Mp4));
  // The help text names the video range only in a build that records video, while the check always
  // allows the full kRecordFpsLimits. The lower top for pictures is enforced in check_recording,
  // once the format is known.
  app.add_option("--record-fps", o.record_fps,
                 "Samples per second of the recording (GIF, WebP: " +
                     limits_text(kPictureRecordFpsLimits) + ", default " +
                     std::to_string(default_record_rate(RecordFormat::Gif)) +
                     (kRecordsVideo ? video_fps : "") + ")")
      ->type_name("N")
      ->check(range(kRecordFpsLimits));
  // Kept as text and not bound to o.record_format, so that check_recording can turn the word into
  // a format, and only when the option was given.
  std::string toggle_format;
  app.add_option("--record-format", toggle_format,
                 std::string("What Ctrl+F7 records: ") + kRecordFormatNames + " (default gif)")
      ->type_name("FORMAT")
      ->check(one_of(record_format_names(), LetterCase::Any));
  app.add_option("--record-effort", o.record_effort,
                 "WebP: " + std::to_string(kRecordEffortLimits.min) + " fastest to " +
                     std::to_string(kRecordEffortLimits.max) + " smallest (default " +
                     std::to_string(kDefaultWebpEffort) + ")")
      ->type_name("N")
      ->check(range(kRecordEffortLimits));
  app.add_option("--record-scale", o.record_scale,
                 "Video: each pixel as N x N (" + limits_text(kRecordScaleLimits) +
                     ", default " + std::to_string(kDefaultVideoScale) + ")")
      ->type_name("N")
      ->check(range(kRecordScaleLimits));
  // The check uses WebM's range because the format is not yet known at this point; check_recording
  // then narrows it for MP4.
  app.add_option("--record-crf", o.record_crf,
                 "Video: lower is truer and larger (MP4 " + limits_text(kMp4CrfLimits) +
                     ", default " + std::to_string(kDefaultMp4Crf) + "; WebM " +
                     limits_text(kRecordCrfLimits) + ", default " +
                     std::to_string(kDefaultWebmCrf) + ")")
      ->type_name("N")
      ->check(range(kRecordCrfLimits));
  // A build that records no video neither lists its options nor uses them.
  if (!kRecordsVideo)
    for (const char* name : {"--record-scale", "--record-crf"}) app.get_option(name)->group("");

  app.add_flag("--fullscreen", o.fullscreen, "Start the window in desktop full screen");
  app.add_option("--scale", o.window_scale,
                 "Open the window at N times " + screen_size() +
                     " (default: the largest that fits)")
      ->type_name("N")
      ->check(range(kWindowScaleLimits));
  // The words offered come from scaling_name, and case counts. The text is turned into a value
  // after the parse, and only when the option was given, so that o.scaling can stay unset and
  // leave the default described here to apply.
  std::string scaling;
  app.add_option("--scaling", scaling,
                 "How the picture fills the window or screen: integer (whole multiples of " +
                     screen_size() + ") or sharp (the largest 4:3 picture that fits); "
                     "default: integer where it gives at least 90 % of sharp's height, else sharp")
      ->type_name("MODE")
      ->check(one_of({scaling_name(Scaling::Integer), scaling_name(Scaling::Sharp)},
                     LetterCase::Exact));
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
  // An empty group hides the flag from --help, and option_table skips options without a group, so
  // the flag does not show up in the table it prints.
  app.add_flag("--option-table", print_option_table)->group("");

  app.footer(window_keys_help());
  // The option library's help ends in blank lines; one newline ends ours.
  const auto print_help = [&app] {
    // Both clean-ups come before wrapping and work on the library's text. The second searches from
    // the start again after each erase, so a longer run shrinks too: four newlines become three,
    // then two, which is one blank line.
    std::string text = app.help();
    while (text.size() > 1 && text.ends_with("\n\n")) text.pop_back();
    // One blank line before the keys, where the library leaves two.
    for (std::size_t at; (at = text.find("\n\n\n")) != std::string::npos;) text.erase(at, 1);
    std::fputs(wrap_help(text, help_width()).c_str(), stdout);
  };
  // The single-dash spellings of the screensaver options are turned into long ones before CLI11
  // sees them, since it would read a single dash as short flags.
  const std::vector<std::string> args = with_long_saver_options(argc, argv);
  std::vector<const char*> arg_ptrs;
  // The pointers lead into the strings of `args`, which is const and outlives the parse. Changing
  // or dropping `args` before then would leave them dangling.
  for (const std::string& a : args) arg_ptrs.push_back(a.c_str());
  // Asked for help, it helps, whatever else the line holds.
  for (std::size_t i = 1; i < args.size() && args[i] != "--"; ++i) {
    // Every argument before "--" is compared, values included, so a value that is exactly -h also
    // brings up the help. Scanning ahead of the parse means a faulty option earlier in the line
    // cannot get in the way.
    if (args[i] == "-h" || args[i] == "--help") {
      print_help();
      return ParseOutcome::Done;
    }
  }
  // CLI11 signals help and version by throwing types derived from ParseError, so their handlers
  // must stand before the general one, or both requests would end as usage errors.
  try {
    app.parse(static_cast<int>(arg_ptrs.size()), arg_ptrs.data());
  } catch (const CLI::CallForHelp&) {
    print_help();
    return ParseOutcome::Done;
  } catch (const CLI::CallForVersion&) {
    std::printf("%s\n", app.version().c_str());
    return ParseOutcome::Done;
  } catch (const CLI::ParseError& e) {
    message = usage_message(app, e);
    return ParseOutcome::UsageError;
  }
  // An empty text means nothing was left over. This also clears `message` for the checks that
  // follow.
  message = extras_message(app);
  if (!message.empty()) return ParseOutcome::UsageError;
  // Comes after the leftovers are checked, so a mistyped line fails the build step instead of
  // printing a table.
  if (print_option_table) {
    std::fputs(option_table(app).c_str(), stdout);
    return ParseOutcome::Done;
  }
  if (app.count("--scaling")) o.scaling = scaling_named(scaling);
  // An empty path in `o` elsewhere means the output is not wanted. The count tells an option given
  // with an empty name from one left out, which would otherwise be ignored without a word. The
  // same test follows for the other output files.
  if (o.trace_path.empty() && app.count("--trace")) {
    message = "--trace: empty file name";
    return ParseOutcome::UsageError;
  }
  if (o.screenshot_path.empty() && app.count("--screenshot")) {
    message = "--screenshot: empty file name";
    return ParseOutcome::UsageError;
  }
  if (names_other_picture(o.screenshot_path)) {
    message = "--screenshot: " + o.screenshot_path + ": writes a PNG; the name must end in .png";
    return ParseOutcome::UsageError;
  }
  if (std::isnan(o.fps)) {  // passes every range check
    message = "--fps: not a number";
    return ParseOutcome::UsageError;
  }
  if (o.save_keys_path.empty() && app.count("--save-keys")) {
    message = "--save-keys: empty file name";
    return ParseOutcome::UsageError;
  }
  if (o.record_path.empty() && app.count("--record")) {
    message = "--record: empty file name";
    return ParseOutcome::UsageError;
  }
  // Passing null when the option is absent keeps the empty toggle_format from being looked up as a
  // format name.
  if (!check_recording(o, app.count("--record-format") ? &toggle_format : nullptr, message))
    return ParseOutcome::UsageError;
  if (!o.record_path.empty() && o.headless && o.fps == 0) {
    message = "--record: a headless run counts time at --fps, which must be above 0";
    return ParseOutcome::UsageError;
  }
  // The two branches exclude each other: a session supplies its own patterns, so neither --pattern
  // nor the desktop's patterns file is read in a replay, which would otherwise depend on the
  // machine it runs on.
  if (app.count("--play")) {
    if (app.count("--pattern") || app.count("--patterns")) {
      message = "--play: gives the patterns itself; drop --pattern and --patterns";
      return ParseOutcome::UsageError;
    }
    if (!read_session(play_path, app.count("--seed") + app.count("--keys"), o, message))
      return ParseOutcome::UsageError;
  } else if (!bind_patterns(pattern_texts, o.own_patterns, message) ||
             !add_patterns_file(app.count("--patterns") ? &patterns_path : nullptr, o.headless,
                                o.own_patterns, message)) {
    return ParseOutcome::UsageError;
  }
  if (app.count("--window-id")) saver.window_id = window_id;
  // The saver mode must be settled before the checks below, which read o.saver to tell a plain
  // window from a screensaver.
  if (!resolve_saver_mode(saver, std::getenv("XSCREENSAVER_WINDOW"), o, message))
    return ParseOutcome::UsageError;
  message = output_clash(o);
  if (!message.empty()) return ParseOutcome::UsageError;
  // Headless runs and screensavers are refused here, since the session file records what was typed
  // into a window.
  if (!o.save_keys_path.empty() && (o.headless || o.saver != SaverMode::Off)) {
    message = "--save-keys: only a window has a session to save";
    return ParseOutcome::UsageError;
  }
  if (o.scaling && o.headless) {
    message = "--scaling: only for the window and the screensaver, not --headless";
    return ParseOutcome::UsageError;
  }
  // Only a window of our own has a size to choose.
  if ((o.fullscreen || o.window_scale) && (o.headless || o.saver != SaverMode::Off)) {
    // With both options given, --fullscreen is the one named, and --headless is named ahead of a
    // screensaver. So --fullscreen --scale 2 --headless gives "--fullscreen: only for the window,
    // not --headless".
    message = std::string(o.fullscreen ? "--fullscreen" : "--scale") +
              ": only for the window, not " + (o.headless ? "--headless" : "a screensaver mode");
    return ParseOutcome::UsageError;
  }
  // A window's pictures and recordings go where the desktop keeps them,
  // unless --shots names a folder for both.
  if (o.shots_dir.empty() && !o.headless && o.saver == SaverMode::Off) {
    // shots_dir is filled only now, after the checks, so until this point an empty value still
    // means that --shots was not given.
    o.shots_dir = desktop_folder("PICTURES", std::getenv);
    o.recordings_dir = desktop_folder("VIDEOS", std::getenv);
  } else {
    // Either --shots named one folder for both kinds, or the run is headless or a screensaver and
    // both stay empty.
    o.recordings_dir = o.shots_dir;
  }
  // The warnings need to know what was typed, not what the values are, since a default and the
  // same value given by hand look alike in `o`. They go to standard error and do not stop the run.
  std::vector<std::string> given;
  for (const CLI::Option* opt : app.get_options())
    if (opt->count()) given.push_back(opt->get_name());
  for (const std::string& warning : unused_option_warnings(o, given))
    std::fprintf(stderr, "moirelight: %s\n", warning.c_str());
  return ParseOutcome::Run;
}

}  // namespace ml
