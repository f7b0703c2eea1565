#pragma once
// Two of a run's output files that are one file: the second would replace
// the first when the run ends, and what the first held would be lost.
#include <string>

#include "app/options.hpp"

namespace ml {

// Whether `a` and `b` name one file: the same path once links and "." or
// ".." are resolved, or, for files that exist, the same device and inode
// (a hard link).
bool same_file(const std::string& a, const std::string& b);

// The first pair of --trace, --screenshot, --record and --save-keys that
// name one file, told in a line ("--record and --screenshot: both name
// x.webp; give each a file of its own"); empty when there is none.
std::string output_clash(const Options& options);

}  // namespace ml
