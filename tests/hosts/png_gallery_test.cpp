// Renders a few screens to PNG files for a look by eye; not run by
// default. Run with
//   moirelight_tests --gtest_also_run_disabled_tests --gtest_filter='PngGallery.*'
// The files go to $MOIRELIGHT_GALLERY_DIR, else /tmp.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "gfx/frame.hpp"
#include "gfx/gfx.hpp"
#include "capture/png/png_writer.hpp"

namespace ml {
namespace {

// An unset variable and an empty one both fall back to /tmp: "title" gives
// /tmp/moirelight_title.png.
std::string gallery_path(const std::string& name) {
  const char* dir = std::getenv("MOIRELIGHT_GALLERY_DIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/moirelight_" + name + ".png";
}

// ASSERT_TRUE returns from this helper alone: after a failed write the test is marked failed but
// goes on, so a second save still gets its turn.
void save(const Gfx& gfx, const std::string& name, bool blink_visible = true) {
  auto frame = std::make_unique<Frame>();
  compose_frame(gfx.screen(), blink_visible, *frame);
  std::string error;
  ASSERT_TRUE(write_png(*frame, gallery_path(name), error)) << error;
}

TEST(PngGallery, DISABLED_Figures) {
  auto gfx = std::make_unique<Gfx>();
  Gfx& g = *gfx;
  g.gfx_set_video_mode(Gfx::kModeGraphics);
  g.gfx_set_view_origin(319, 239);
  // A fan of lines through every octant, some styled and running off screen.
  for (int i = 0; i < 48; ++i) {
    const double a = i * 3.14159265358979 / 24;
    g.gfx_set_color(static_cast<int16_t>(1 + i % 15));
    g.gfx_set_line_style(i % 4 == 3 ? 0xF0F0 : 0xFFFF);
    g.gfx_move_to(0, 0);
    // With the origin near the middle of 640x480 the farthest corner is about 400 pixels away, so
    // a length of 420 ends every line outside the screen.
    g.gfx_line_to(static_cast<int16_t>(std::lround(420 * std::cos(a))),
                  static_cast<int16_t>(std::lround(420 * std::sin(a))));
  }
  // The last line of the fan, i = 47, leaves the dashed style set (47 % 4 is 3), so the solid one
  // is put back here.
  g.gfx_set_line_style(0xFFFF);
  for (int r = 10; r <= 225; r += 15) {
    g.gfx_set_color(static_cast<int16_t>(r / 15 % 15 + 1));
    g.gfx_ellipse(FillMode::Border, static_cast<int16_t>(-r), static_cast<int16_t>(-r),
                  static_cast<int16_t>(r), static_cast<int16_t>(r));
  }
  g.gfx_set_color(14);
  g.gfx_ellipse(FillMode::Border, -300, -60, 300, 61);      // odd height
  g.gfx_ellipse(FillMode::Interior, -250, 200, -150, 300); // filled, clipped at the bottom
  g.gfx_set_fill_mask({false, {0xFF, 0x81, 0xBD, 0xBD, 0xB5, 0xB9, 0x81, 0xFE}});
  g.gfx_ellipse(FillMode::Interior, 150, 150, 330, 260);
  g.gfx_set_line_style(0xCCCC);
  g.gfx_rectangle(FillMode::Border, -310, -230, 310, 230);
  save(g, "figures");
}

TEST(PngGallery, DISABLED_Title) {
  auto gfx = std::make_unique<Gfx>();
  Gfx& g = *gfx;
  g.gfx_set_video_mode(Gfx::kModeGraphics);
  g.gfx_set_fill_mask({false, {0xFF, 0x81, 0xBD, 0xBD, 0xB5, 0xB9, 0x81, 0xFE}});
  g.gfx_set_color(1);
  g.gfx_rectangle(FillMode::Interior, 0, 0, 639, 479);
  // Each byte is the complement of its partner in the mask before, as 0x42 is of 0xBD, so a pixel
  // is set in just one of the two masks and the fills in colours 1 and 9 share the screen.
  g.gfx_set_fill_mask({false, {0x00, 0x7E, 0x42, 0x42, 0x4A, 0x46, 0x7E, 0x01}});
  g.gfx_set_color(9);
  g.gfx_rectangle(FillMode::Interior, 0, 0, 639, 479);
  g.gfx_set_fill_mask({});
  g.gfx_set_text_align(2, 0);
  // Order matters, as later passes paint over earlier ones: colour 0 first, then 15, and 7 last on
  // top. The first pass puts the first text at (317, 116).
  const struct {
    int dx, dy, colour;
  } passes[] = {{-1, 2, 0}, {-1, 1, 0}, {0, 2, 0}, {0, 1, 0}, {0, 0, 15}, {1, 1, 15}, {1, 0, 15}, {0, 1, 7}};
  const struct {
    const char* text;
    int top;
  } lines[] = {{"A TITLE LINE 1.0", 114},
               {"the edition line", 144},
               {"(c) a notice line, 0123456789", 250},
               {"MOST KEYS START A DIFFERENT PATTERN", 310},
               {"PRESS   ENTER   TO START", 350},
               {"F1   FOR OPTIONS", 390},
               {"ESC   TO EXIT", 430}};
  for (const auto& p : passes) {
    g.gfx_set_color(static_cast<int16_t>(p.colour));
    for (const auto& l : lines)
      g.gfx_graphic_text(static_cast<int16_t>(318 + p.dx), static_cast<int16_t>(l.top + p.dy), l.text);
  }
  g.gfx_set_char_size(48, 30);
  // Sixteen copies step over a 4x4 grid of pixels: eight in colour 0, then eight over them in
  // colours 10 to 15, 2 and 3.
  for (int i = 0; i < 16; ++i) {
    g.gfx_set_color(static_cast<int16_t>(i < 8 ? 0 : 2 + i % 14));
    g.gfx_graphic_text(static_cast<int16_t>(317 + i % 4), static_cast<int16_t>(204 + i / 4),
                       "PARALLAX WORKS GROUP");
  }
  g.gfx_set_char_size(96, 60);
  for (int i = 0; i < 12; ++i) {
    // 5 and 14 share no factor, so the twelve copies get twelve different colours from 2 to 15.
    // The offsets repeat after nine: i = 9 lands where i = 0 did.
    g.gfx_set_color(static_cast<int16_t>(2 + (i * 5) % 14));
    g.gfx_graphic_text(static_cast<int16_t>(316 + (i * 7) % 9), static_cast<int16_t>(22 + (i * 4) % 9),
                       "MOIRELIGHT");
  }
  save(g, "title");
}

TEST(PngGallery, DISABLED_TextScreen) {
  auto gfx = std::make_unique<Gfx>();
  Gfx& g = *gfx;
  g.gfx_set_video_mode(Gfx::kModeText);
  g.gfx_set_text_color(15);
  for (int row = 1; row <= 25; ++row) {
    g.gfx_set_bk_color(row >= 15 && row <= 22 ? 42 : 42 * 65536);
    g.gfx_set_text_color(row == 25 ? 31 : 15);
    g.gfx_set_text_position(static_cast<int16_t>(row), 2);
    // The counts passed to replace below equal the lengths of the new texts (66, 41 and 5), which
    // keeps the row at 78 characters.
    std::string text(78, ' ');
    if (row == 2) text.replace(6, 66, "MOST KEYS  ( WITH & without Shift-KEY )  START A DIFFERENT PATTERN");
    if (row == 5) text.replace(18, 41, "JUST PRESS A \"HOT KEY\" FOR OPTION DESIRED");
    if (row == 10) {
      for (int c = 0; c < 78; ++c) text[c] = static_cast<char>(128 + c);
    }
    if (row == 11) {
      // Codes 0 to 31, then 160 to 205. The first is a zero byte, which std::string holds without
      // ending there.
      for (int c = 0; c < 78; ++c) text[c] = static_cast<char>(c < 32 ? c : 128 + c);
    }
    if (row == 25) text.replace(36, 5, "Enter");
    g.gfx_out_text(text);
  }
  // One screen composed twice with only the blink phase changed, so the two pictures differ just
  // in what blinks.
  save(g, "text_on", true);
  save(g, "text_off", false);
}

}  // namespace
}  // namespace ml
