/*
 * Works out which of the given options the settled run cannot use and words a warning for each.
 * The run's mode decides first; then the formats it can record, gathered by recordable, decide
 * which recording settings have an effect. It expects Options after the screensaver mode and
 * recording format have been resolved, and it changes nothing in them.
 */
#include "app/unused_options.hpp"

#include <algorithm>
#include <optional>

#include "capture/record_format.hpp"

namespace ml {

namespace {

bool has(const std::vector<std::string>& given, const char* name) {
  return std::find(given.begin(), given.end(), name) != given.end();
}

// What the run can record: --record's format, and in a window Ctrl+F7's.
std::vector<RecordFormat> recordable(const Options& o) {
  std::vector<RecordFormat> formats;
  if (o.saver != SaverMode::Off) return formats;
  if (!o.record_path.empty())
    if (const std::optional<RecordFormat> f = record_format_of(o.record_path))
      formats.push_back(*f);
  // A window can always start a recording with Ctrl+F7, so the list is empty only for a
  // screensaver or for a headless run without --record.
  if (!o.headless) formats.push_back(o.record_format);
  return formats;
}

// Mp4 followed by Gif reads "mp4 and gif"; the + 1 skips the extension's dot.
std::string listed(const std::vector<RecordFormat>& formats) {
  if (formats.empty()) return "nothing";
  std::string text;
  for (std::size_t i = 0; i < formats.size(); ++i)
    text += (i ? " and " : "") + std::string(record_extension(formats[i]) + 1);
  return text;
}

}  // namespace

std::vector<std::string> unused_option_warnings(const Options& o,
                                                const std::vector<std::string>& given) {
  std::vector<std::string> warnings;
  // Silent unless the user gave the option, so callers need test only whether it would be of use.
  const auto warn = [&](const char* name, const std::string& why) {
    if (has(given, name)) warnings.push_back(std::string(name) + ": " + why + "; ignored");
  };
  if (o.saver != SaverMode::Off) {
    for (const char* name : {"--shots", "--record", "--record-fps", "--record-format",
                             "--record-effort", "--record-scale", "--record-crf"})
      warn(name, "a screensaver takes no pictures and records nothing");
    // Returns early because every recording option has been dealt with; the checks below would
    // warn about them a second time.
    return warnings;
  }
  if (o.headless) {
    warn("--shots", "a headless run has no Print Screen (--screenshot writes its picture)");
    warn("--record-format", "a headless run has no Ctrl+F7 (--record's name gives the format)");
  }
  const std::vector<RecordFormat> formats = recordable(o);
  const auto records = [&](auto wanted) {
    return std::any_of(formats.begin(), formats.end(), wanted);
  };
  const std::string what = "this run records " + listed(formats);
  // Every format has a sample rate, so this option is idle only when nothing can be recorded.
  if (formats.empty()) warn("--record-fps", what);
  // For a window with --record a.mp4 and Ctrl+F7 on gif, --record-effort is reported, while the
  // two video settings below stay in use because of the mp4.
  if (!records([](RecordFormat f) { return f == RecordFormat::Webp; }))
    warn("--record-effort", "only WebP uses it, and " + what);
  if (!records(is_video)) {
    warn("--record-scale", "only MP4 and WebM use it, and " + what);
    warn("--record-crf", "only MP4 and WebM use it, and " + what);
  }
  return warnings;
}

}  // namespace ml
