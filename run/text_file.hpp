#pragma once
// Reading a whole text file that people write or keep, up to a limit.
#include <cstddef>
#include <string>

namespace ml {

// Reads the file at `path` into `text`; false with `error` naming it
// ("cannot read PATH: Is a directory", "cannot read PATH: larger than 16
// MiB, which no session file is"), `kind` saying what the file would be.
bool read_text_file(const std::string& path, std::size_t max_bytes, const char* kind,
                    std::string& text, std::string& error);

}  // namespace ml
