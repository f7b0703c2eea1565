#pragma once
// How screensaver daemons name things on a command line and in the
// environment.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.hpp"

namespace ml {

// argv with the daemons' single-dash -root and -window-id (also
// -window-id=ID) spelt as the double-dash options the parser knows.
std::vector<std::string> with_long_saver_options(int argc, const char* const* argv);

// A window id as the daemons write it: hex after 0x, or decimal. X ids
// are 32-bit and never 0 (0 is "no window").
std::optional<uint32_t> parse_window_id(std::string_view text);

struct SaverFlags {
  bool root = false;                     // --root
  bool standalone = false;               // --screensaver
  std::optional<std::string> window_id;  // --window-id
};

// Sets the options' screensaver mode from the flags and the daemon's
// XSCREENSAVER_WINDOW (`daemon_window`, null or empty when unset); false
// with `message` when an id is none.
bool resolve_saver_mode(const SaverFlags& flags, const char* daemon_window, Options& options,
                        std::string& message);

}  // namespace ml
