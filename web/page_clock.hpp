#pragma once
// The page's monotonic clock, in the nanoseconds the driver paces by.
#include <emscripten/emscripten.h>

#include <cstdint>

namespace ml {

inline int64_t page_now_ns() { return static_cast<int64_t>(emscripten_get_now() * 1e6); }

}  // namespace ml
