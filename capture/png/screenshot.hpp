#pragma once
// A PNG picture of the screen as it stands.
#include <string>

#include "gfx/screen.hpp"

namespace ml {

bool save_screenshot(const Screen& screen, const std::string& path, std::string& error);

}  // namespace ml
