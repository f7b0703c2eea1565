#pragma once
// The patterns file, lines of KEY=WORDS (patterns/pattern_lines.hpp),
// which the window and the screensavers read when it exists:
// $XDG_CONFIG_HOME/moirelight/patterns (else ~/.config/...), or
// %APPDATA%\moirelight\patterns.txt on Windows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "capture/desktop_folders.hpp"
#include "patterns/pattern_lines.hpp"

namespace ml {

// A line for each of the 117 keys with room for comments; far more is no
// patterns file.
inline constexpr std::size_t kMaxPatternsFileBytes = std::size_t{256} << 10;

enum class ConfigPlace : uint8_t { Xdg, AppData };
#ifdef _WIN32
inline constexpr ConfigPlace kConfigPlace = ConfigPlace::AppData;
#else
inline constexpr ConfigPlace kConfigPlace = ConfigPlace::Xdg;
#endif

// Where the patterns file is kept; empty when the environment names no
// place for it.
std::string patterns_file_path(ConfigPlace place, const Environment& env);

// Reads and parses the file at `path`; false with `error` naming it and
// the line ("PATH: line 3: ...", "cannot read PATH: ...").
bool read_patterns_file(const std::string& path, OwnPatterns& own, std::string& error);

}  // namespace ml
