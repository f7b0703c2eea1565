// Stroke text: each glyph's polylines, scaled from font units to the
// character size and drawn as solid lines. Glyphs sit side by side at
// their own advance widths; a character outside the font takes the space.
#include <cstdint>

#include "gfx/font_stroke.hpp"
#include "gfx/raster.hpp"

namespace ml {

namespace {

// n / d rounded to nearest, halves up (d > 0).
int64_t round_div(int64_t n, int64_t d) {
  const int64_t t = 2 * n + d, q = t / (2 * d);
  return (t % (2 * d) != 0 && t < 0) ? q - 1 : q;
}

const StrokeGlyph& glyph_for(char ch) {
  const int code = static_cast<unsigned char>(ch) - kStrokeFirstChar;
  return kStrokeGlyphs[code >= 0 && code < kStrokeGlyphCount ? code : 0];
}

int64_t advance_units(std::string_view text) {
  int64_t units = 0;
  for (char ch : text) {
    const StrokeGlyph& g = glyph_for(ch);
    units += g.right - g.left;
  }
  return units;
}

// The vertical anchor of each alignment, in half font units.
int64_t anchor_half_units(int align_v) {
  switch (align_v) {
    case 3: return kStrokeCapTop + kStrokeBaseline;
    case 4: return 2 * kStrokeBaseline;
    case 5: return 2 * kStrokeDescent;
    default: return 2 * kStrokeCapTop;
  }
}

}  // namespace

int stroke_text_width(std::string_view text, int width) {
  return static_cast<int>(round_div(advance_units(text) * width, kStrokeNominalWidth));
}

void raster_stroke_text(Screen& s, int x, int y, std::string_view text,
                        int height, int width, int align_h, int align_v,
                        uint8_t colour) {
  const int64_t total = stroke_text_width(text, width);
  const int64_t left = align_h == 2 ? x - total / 2 : align_h == 3 ? x - total : x;
  const int64_t anchor = anchor_half_units(align_v);
  const auto to_x = [&](int64_t units) {
    return static_cast<int>(left + round_div(units * width, kStrokeNominalWidth));
  };
  const auto to_y = [&](int64_t units) {
    return static_cast<int>(y + round_div((2 * units - anchor) * height, 2 * kStrokeBodyHeight));
  };
  int64_t pen = 0;  // the glyph's left edge, in font units from the text's
  for (char ch : text) {
    const StrokeGlyph& g = glyph_for(ch);
    bool down = false;
    int px = 0, py = 0;
    for (int i = 0; i < g.count; ++i) {
      const StrokePoint& p = kStrokePoints[g.first + i];
      if (p.x == kStrokePenUp) {
        down = false;
        continue;
      }
      const int qx = to_x(pen + p.x - g.left), qy = to_y(p.y);
      if (down) raster_line(s, px, py, qx, qy, colour, 0xFFFF);
      px = qx;
      py = qy;
      down = true;
    }
    pen += g.right - g.left;
  }
}

}  // namespace ml
