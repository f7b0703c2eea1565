#pragma once

namespace ml {
const char* version_string();
}  // namespace ml
