/*
 * Picks by picture number between no copy, changed tiles and a full copy.
 */
#include "win32/plain/kept_picture.hpp"

namespace ml {

void keep_picture(const Frame& frame, Frame& kept) {
  // Number 0 matches nothing, not even a kept 0.
  if (frame.picture != 0 && frame.picture == kept.picture) return;
  if (frame.follows != 0 && frame.follows == kept.picture) {
    for (int i = 0; i < frame.change_count; ++i)
      copy_tile(frame.pixels.data(), kept.pixels.data(),
                frame.changes[static_cast<std::size_t>(i)].tile);
  } else {
    kept.pixels = frame.pixels;
  }
  kept.picture = frame.picture;
}

}  // namespace ml
