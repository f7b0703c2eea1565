#pragma once
// --help as a person reads it: the window's own keys after the options,
// and every line wrapped to the terminal.
#include <cstddef>
#include <string>
#include <string_view>

namespace ml {

// The keys the window keeps for itself, one a line, for the end of --help.
std::string window_keys_help();

// `text` with each line longer than `width` broken at spaces; the
// continuation of an indented line ("  --seed N      Seed the ...") lines
// up under the text after its gap, so descriptions stay in their column.
std::string wrap_help(std::string_view text, std::size_t width);

// The width of the terminal standard output goes to, or 80 when it goes
// elsewhere.
std::size_t help_width();

}  // namespace ml
