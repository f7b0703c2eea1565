#pragma once
// The patterns file: a person's own patterns, one key a line,
//   # the circles, the middle one black
//   H=E2-E8 E1:black      # a comment may follow a word
//   #=E1 E23 style=5      (a line for the key '#' itself)
// which the window and the screensavers read when it exists:
// $XDG_CONFIG_HOME/moirelight/patterns (else ~/.config/...), or
// %APPDATA%\moirelight\patterns.txt on Windows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "capture/desktop_folders.hpp"
#include "patterns/own_patterns.hpp"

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

// Binds the text's patterns into `own`; false with `error` naming the line
// ("line 3: 'E99': no such element ...").
bool parse_patterns_text(std::string_view text, OwnPatterns& own, std::string& error);
// Reads and parses the file at `path`; false with `error` naming it and
// the line ("PATH: line 3: ...", "cannot read PATH: ...").
bool read_patterns_file(const std::string& path, OwnPatterns& own, std::string& error);

}  // namespace ml
