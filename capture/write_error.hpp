#pragma once
// The one wording of a file that cannot be written. Apart from the output
// files themselves, because the recorder says it too, in the page's build
// as well, which has no files to write.
#include <string>

namespace ml {

// "cannot write PATH: " and the system's words for `err` (0: an
// input/output error).
std::string write_error(const std::string& path, int err);

}  // namespace ml
