/*
 * Builds the patterns file's path from environment variables, and loads such a file by reading its
 * text whole, then parsing it.
 */
#include "app/patterns_file.hpp"

#include "patterns/pattern_lines.hpp"
#include "run/text_file.hpp"

namespace ml {

std::string patterns_file_path(ConfigPlace place, const Environment& env) {
  // An unset variable comes back null, which std::string cannot be built from; it is treated as
  // empty.
  const auto value = [&](const char* name) {
    const char* v = env(name);
    return std::string(v ? v : "");
  };
  if (place == ConfigPlace::AppData) {
    const std::string appdata = value("APPDATA");
    return appdata.empty() ? "" : appdata + "\\moirelight\\patterns.txt";
  }
  // A relative XDG_CONFIG_HOME is to be ignored.
  const std::string config = value("XDG_CONFIG_HOME");
  // An empty value fails this test too, and falls through to HOME.
  if (config.starts_with('/')) return config + "/moirelight/patterns";
  const std::string home = value("HOME");
  return home.empty() ? "" : home + "/.config/moirelight/patterns";
}

bool read_patterns_file(const std::string& path, OwnPatterns& own, std::string& error) {
  std::string text;
  if (!read_text_file(path, kMaxPatternsFileBytes, "patterns file", text, error)) return false;
  if (!parse_patterns_text(text, own, error)) {
    // The parser is given only text, so the path is added here.
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace ml
