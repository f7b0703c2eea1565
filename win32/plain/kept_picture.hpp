#pragma once
// The picture a window shows, kept for when it must paint itself again
// (WM_PAINT): a frame that lists its changes since the picture kept has
// only those tiles copied in, so keeping costs what changed.
#include "gfx/frame.hpp"

namespace ml {

// `kept` becomes `frame`'s pixels and picture number (nothing else of it
// is kept).
void keep_picture(const Frame& frame, Frame& kept);

}  // namespace ml
