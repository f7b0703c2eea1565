#pragma once
// The command line: options, --help and --version.
#include <string>

#include "app/options.hpp"

namespace ml {

enum class ParseOutcome { Run, Done, UsageError };

// Parses argv. Done: --help or --version was printed. UsageError:
// `message` is the one-line error to print. Screensaver daemons' single-dash
// -root and -window-id are taken too, and the environment's
// XSCREENSAVER_WINDOW names the window to draw in when no other mode is
// asked for, and the virtual root for --root.
ParseOutcome parse_command_line(int argc, const char* const* argv, Options& options,
                                std::string& message);

}  // namespace ml
