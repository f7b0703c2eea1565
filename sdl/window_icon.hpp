#pragma once
// The program's icon, rendered by the engine the way the packaged icons
// are (packaging/render_pictures.sh): pattern H of seed 7 at tick 900, the
// 460x460 square round the centre, the black round the circle made
// transparent from the corners (the black inside stays), scaled down by
// averaging. The window shows it where no desktop file names the icon.
#include <cstdint>
#include <vector>

namespace ml {

struct IconImage {
  int size = 0;                 // width and height in pixels
  std::vector<uint8_t> rgba;    // size * size pixels, R G B A, not premultiplied
};

// `size` 1 to 460.
IconImage program_icon(int size);

}  // namespace ml
