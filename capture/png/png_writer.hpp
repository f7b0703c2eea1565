#pragma once
// Screenshots: a frame as a 16-colour palette PNG in the VGA palette.
#include <string>

#include "gfx/frame.hpp"

namespace ml {

// Writes `frame` to `path`, through a temporary file in the same directory
// that is renamed into place, so a failed write leaves no file behind.
// False on failure, with a one-line message naming the file in `error`.
bool write_png(const Frame& frame, const std::string& path, std::string& error);

}  // namespace ml
