#include "win32/plain/kept_picture.hpp"

#include <cstring>

namespace ml {

void keep_picture(const Frame& frame, Frame& kept) {
  if (frame.picture != 0 && frame.picture == kept.picture) return;
  if (frame.follows != 0 && frame.follows == kept.picture) {
    constexpr int kTile = Screen::Tiles::kTile;
    for (int i = 0; i < frame.change_count; ++i) {
      const std::size_t at = tile_offset(frame.changes[static_cast<std::size_t>(i)].tile);
      for (int y = 0; y < kTile; ++y)
        std::memcpy(kept.pixels.data() + at + y * Frame::kWidth,
                    frame.pixels.data() + at + y * Frame::kWidth, kTile);
    }
  } else {
    kept.pixels = frame.pixels;
  }
  kept.picture = frame.picture;
}

}  // namespace ml
