/*
 * Draws whole text screens as runs of rows: a colour set through Gfx holds for each run after it
 * until the next change, so the calls must stay in this order. The options and exit screens select
 * text mode themselves and use fixed rows. The closing screen puts the host's lines among its rows
 * and relies on the mode already in force.
 */
#include "shell/text_screens.hpp"

#include "shell/screen_texts.hpp"

namespace ml {

namespace {
// Rows first..last (from 1) of a screen, each at column 2.
void write_rows(Gfx& g, const ScreenRows& rows, int first, int last) {
  // Both ends are included. Rows count from 1 but the array from 0, so screen row 15 comes from
  // rows[14].
  for (int r = first; r <= last; ++r) {
    g.gfx_set_text_position(static_cast<int16_t>(r), kRowColumn);
    g.gfx_out_text(rows[r - 1].view());
  }
}
}  // namespace

void draw_options_screen(Gfx& g) {
  g.gfx_set_video_mode(Gfx::kModeText);
  g.gfx_set_bk_color(kBackgroundBlue);
  g.gfx_set_text_color(15);
  write_rows(g, kOptionsRows, 1, 14);
  g.gfx_set_bk_color(kBackgroundRed);
  write_rows(g, kOptionsRows, 15, 22);
  g.gfx_set_bk_color(kBackgroundBlue);
  write_rows(g, kOptionsRows, 23, 24);
  g.gfx_set_text_color(31);
  write_rows(g, kOptionsRows, 25, 25);
  // Keeps text written later from inheriting the 31 used for row 25.
  g.gfx_set_text_color(15);
}

void draw_exit_screen(Gfx& g) {
  g.gfx_set_video_mode(Gfx::kModeText);
  g.gfx_set_bk_color(kBackgroundRed);
  g.gfx_set_text_color(15);
  write_rows(g, kExitRows, 1, 7);
  g.gfx_set_text_color(31);
  write_rows(g, kExitRows, 8, 8);
  g.gfx_set_text_color(15);
  write_rows(g, kExitRows, 9, 24);
  g.gfx_set_bk_color(kBackgroundBlue);
  write_rows(g, kExitRows, 25, 25);
}

void draw_closing_screen(Gfx& g, const HostTexts& texts) {
  // The host's lines go into a local copy, leaving kClosingRows as it was. rows[16] shows on
  // screen row 17.
  ScreenRows rows = kClosingRows;
  rows[0] = texts.closing_heading;
  rows[16] = texts.closing_keys[0];
  rows[17] = texts.closing_keys[1];
  rows[18] = texts.closing_learn_more;
  rows[22] = texts.closing_quit;
  g.gfx_set_bk_color(kBackgroundBlue);
  g.gfx_set_text_color(15);
  write_rows(g, rows, 1, 2);
  g.gfx_set_bk_color(kBackgroundRed);
  write_rows(g, rows, 3, 24);
  g.gfx_set_bk_color(kBackgroundBlue);
  g.gfx_set_text_color(15);
  write_rows(g, rows, 25, 25);
}

}  // namespace ml
