#pragma once
// The command line's options as a table for the build, which makes the
// manual page's option list and the shell completion from it, so neither
// can drift from --help.
#include <string>

namespace CLI {
class App;
}

namespace ml {

// One line for every option --help shows, in its order, fields separated by
// tabs: the names (comma-separated, "-h,--help"), the value's name (empty
// for a flag), its limits ("0 to 65535", "one of gif, webp", or empty), its default (or
// empty) and the description.
std::string option_table(const CLI::App& app);

}  // namespace ml
