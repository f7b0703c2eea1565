#include "platform/screenshot.hpp"

namespace ml {

// Until the PNG writer lands: nothing to write.
bool save_screenshot(const Screen&, const std::string&, std::string&) { return true; }

}  // namespace ml
