/*
 * Makes the window icon by running the engine itself to a fixed picture and shrinking a square cut
 * from its middle. icon_screen() supplies the frame, ground_of() marks the background joined to
 * the square's corners, and program_icon() averages what remains into RGBA. The frame is in screen
 * coordinates and the ground map in those of the square, so kLeft and kTop must be added for the
 * frame alone.
 */
#include "sdl/window_icon.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "gfx/frame.hpp"
#include "gfx/vga_palette.hpp"
#include "run/engine_driver.hpp"
#include "run/key_script.hpp"

namespace ml {

namespace {

constexpr int kCrop = 460;
// (640 - 460) / 2 = 90 columns are cut off at each side, and 10 rows at top and bottom.
constexpr int kLeft = (Frame::kWidth - kCrop) / 2;
constexpr int kTop = (Frame::kHeight - kCrop) / 2;

Frame icon_screen() {
  DriverSettings settings;
  settings.seed = 7;
  std::string error;
  parse_key_script("@2 Enter @10 H", settings.keys, error);
  settings.tick_limit = 900;
  EngineDriver driver(std::move(settings));
  while (driver.run_to_next_tick()) {
  }
  Frame frame{};
  compose_frame(driver.engine().gfx().screen(), true, frame);
  return frame;
}

// Which pixels of the square are ground: those of a corner's colour that
// join up with it side by side, as ImageMagick's floodfill finds them (a
// fill across corners would leak into the black inside the circle).
std::vector<bool> ground_of(const Frame& frame) {
  const auto at = [&frame](int x, int y) {
    return frame.pixels[static_cast<std::size_t>((kTop + y) * Frame::kWidth + kLeft + x)];
  };
  std::vector<bool> ground(kCrop * kCrop, false);
  // An explicit stack: recursion could go as deep as the square has pixels, 211600.
  std::vector<std::pair<int, int>> todo;
  for (const auto& [cx, cy] : {std::pair{0, 0}, {kCrop - 1, 0}, {0, kCrop - 1},
                               {kCrop - 1, kCrop - 1}}) {
    const uint8_t colour = at(cx, cy);
    todo.emplace_back(cx, cy);
    while (!todo.empty()) {
      const auto [x, y] = todo.back();
      todo.pop_back();
      // Neighbours are pushed unchecked, so those outside are dropped here, before at() would
      // index with them.
      if (x < 0 || y < 0 || x >= kCrop || y >= kCrop) continue;
      const std::size_t i = static_cast<std::size_t>(y * kCrop + x);
      // Skipping marked pixels ends the fill, and ends it at once for a corner an earlier fill has
      // reached.
      if (ground[i] || at(x, y) != colour) continue;
      ground[i] = true;
      todo.insert(todo.end(), {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}});
    }
  }
  return ground;
}

}  // namespace

IconImage program_icon(int size) {
  // The upper limit keeps `step` at 1 or more, so an icon pixel covers at least one source pixel's
  // area.
  size = std::clamp(size, 1, kCrop);
  const Frame frame = icon_screen();
  const std::vector<bool> ground = ground_of(frame);
  IconImage icon{size, std::vector<uint8_t>(static_cast<std::size_t>(size * size * 4))};
  // Each icon pixel averages the square's pixels it covers, by the share of
  // each it covers; colours weighed by their opacity.
  const double step = double{kCrop} / size;
  for (int oy = 0; oy < size; ++oy) {
    for (int ox = 0; ox < size; ++ox) {
      std::array<double, 3> colour{};
      double alpha = 0, area = 0;
      const double x0 = ox * step, x1 = x0 + step, y0 = oy * step, y1 = y0 + step;
      for (int y = static_cast<int>(y0); y < y1 && y < kCrop; ++y) {
        // The part of this row inside the icon pixel. At size 64 the step is 7.1875, so icon row 1
        // spans 7.1875 to 14.375: source row 7 counts 0.8125, rows 8 to 13 count 1, row 14 counts
        // 0.375.
        const double h = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
        for (int x = static_cast<int>(x0); x < x1 && x < kCrop; ++x) {
          const double w = (std::min<double>(x + 1, x1) - std::max<double>(x, x0)) * h;
          area += w;
          // Ground has already counted in `area`, so it lowers the opacity without darkening the
          // colour.
          if (ground[static_cast<std::size_t>(y * kCrop + x)]) continue;
          const Rgb8 c = palette_rgb(
              frame.pixels[static_cast<std::size_t>((kTop + y) * Frame::kWidth + kLeft + x)] & 15);
          colour[0] += w * c.r;
          colour[1] += w * c.g;
          colour[2] += w * c.b;
          alpha += w;
        }
      }
      uint8_t* out = &icon.rgba[static_cast<std::size_t>((oy * size + ox) * 4)];
      // Dividing by `alpha`, not `area`, keeps the colour unmultiplied; a pixel that is all ground
      // has no colour to divide and gets 0.
      for (int i = 0; i < 3; ++i)
        out[i] = alpha > 0 ? static_cast<uint8_t>(colour[static_cast<std::size_t>(i)] / alpha + 0.5)
                           : 0;
      // Half covered by ground gives 127.5, rounded to 128.
      out[3] = static_cast<uint8_t>(255 * alpha / area + 0.5);
    }
  }
  return icon;
}

}  // namespace ml
