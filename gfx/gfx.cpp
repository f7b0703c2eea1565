/*
 * Keeps the drawing state between calls and turns the drawing calls into raster or text cell
 * writes on one screen. A traced call is logged first with its raw arguments, then changes the
 * state or paints. Raster calls run only in Graphics mode and cell writes only in Text mode, while
 * the setters work in any mode. The origin is added at paint time, so the stored position stays in
 * view coordinates. Setting a mode resets every setting, so it must come before the settings a
 * picture relies on.
 */
#include "gfx/gfx.hpp"

#include <algorithm>

#include "gfx/raster.hpp"
#include "gfx/vga_palette.hpp"

namespace ml {

namespace {
// Wraps to 16 colours: 17 gives 1 and -1 gives 15. The setter stores the unwrapped value, so
// gfx_get_color returns exactly what was set.
uint8_t colour_index(int16_t c) { return static_cast<uint8_t>(c & 15); }
}  // namespace

// These values repeat the member initialisers in the class, so a new object and a mode change
// start alike; change both together.
void Gfx::reset_settings() {
  origin_x_ = origin_y_ = 0;
  pos_x_ = pos_y_ = 0;
  colour_ = 15;
  line_style_ = 0xFFFF;
  fill_ = FillMask{};
  text_ = TextSettings{};
  text_fg_ = 7;
  text_blink_ = false;
  text_bg_ = 0;
  text_row_ = text_column_ = 1;
}

void Gfx::gfx_set_video_mode(int16_t mode) {
  if (trace_) trace_->call("gfx_set_video_mode", {mode});
  // Runs before the mode is examined, so an unknown mode number resets the settings too.
  reset_settings();
  if (mode == kModeGraphics) {
    screen_.mode = VideoMode::Graphics;
    raster_clear(screen_);
  } else if (mode == kModeText) {
    screen_.mode = VideoMode::Text;
    screen_.cells.fill(TextCell{});
  } else {
    // Any other number lands here, not just kModeOriginal. Pixels and cells keep their contents,
    // and later drawing calls paint nothing.
    screen_.mode = VideoMode::Original;
  }
}

void Gfx::gfx_set_view_origin(int16_t x, int16_t y) {
  if (trace_) trace_->call("gfx_set_view_origin", {x, y});
  origin_x_ = x;
  origin_y_ = y;
}

int16_t Gfx::gfx_get_color() {
  if (trace_) trace_->call("gfx_get_color");
  return colour_;
}

void Gfx::gfx_set_color(int16_t colour) {
  if (trace_) trace_->call("gfx_set_color", {colour});
  colour_ = colour;
}

uint16_t Gfx::gfx_get_line_style() {
  if (trace_) trace_->call("gfx_get_line_style");
  return line_style_;
}

void Gfx::gfx_set_line_style(uint16_t mask) {
  if (trace_) trace_->call("gfx_set_line_style", {mask});
  line_style_ = mask;
}

FillMask Gfx::gfx_get_fill_mask() {
  if (trace_) trace_->call("gfx_get_fill_mask");
  return fill_;
}

void Gfx::gfx_set_fill_mask(const FillMask& mask) {
  if (trace_) {
    // A solid mask is traced as a word, since its rows play no part in painting.
    if (mask.solid) {
      trace_->call_words("gfx_set_fill_mask", "none");
    } else {
      const auto& r = mask.rows;
      trace_->call("gfx_set_fill_mask",
                   {r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]});
    }
  }
  fill_ = mask;
}

void Gfx::gfx_move_to(int16_t x, int16_t y) {
  if (trace_) trace_->call("gfx_move_to", {x, y});
  pos_x_ = x;
  pos_y_ = y;
}

void Gfx::gfx_line_to(int16_t x, int16_t y) {
  if (trace_) trace_->call("gfx_line_to", {x, y});
  if (screen_.mode == VideoMode::Graphics) {
    // The int16_t operands are promoted to int, so the sums cannot wrap: 32767 + 32767 passes on
    // 65534.
    raster_line(screen_, pos_x_ + origin_x_, pos_y_ + origin_y_, x + origin_x_,
                y + origin_y_, colour_index(colour_), line_style_);
  }
  // The position moves even when nothing was painted, so the next line starts in the right place.
  pos_x_ = x;
  pos_y_ = y;
}

void Gfx::gfx_set_pixel(int16_t x, int16_t y) {
  if (trace_) trace_->call("gfx_set_pixel", {x, y});
  if (screen_.mode == VideoMode::Graphics)
    raster_pixel(screen_, x + origin_x_, y + origin_y_, colour_index(colour_));
}

void Gfx::gfx_ellipse(FillMode mode, int16_t x1, int16_t y1, int16_t x2,
                      int16_t y2) {
  if (trace_) trace_->call("gfx_ellipse", {static_cast<int16_t>(mode), x1, y1, x2, y2});
  if (screen_.mode == VideoMode::Graphics)
    raster_ellipse(screen_, x1 + origin_x_, y1 + origin_y_, x2 + origin_x_,
                   y2 + origin_y_, mode == FillMode::Interior, colour_index(colour_),
                   line_style_, fill_);
}

void Gfx::gfx_rectangle(FillMode mode, int16_t x1, int16_t y1, int16_t x2,
                        int16_t y2) {
  if (trace_) trace_->call("gfx_rectangle", {static_cast<int16_t>(mode), x1, y1, x2, y2});
  if (screen_.mode == VideoMode::Graphics)
    raster_rectangle(screen_, x1 + origin_x_, y1 + origin_y_, x2 + origin_x_,
                     y2 + origin_y_, mode == FillMode::Interior, colour_index(colour_),
                     line_style_, fill_);
}

void Gfx::gfx_clear_screen(int16_t area) {
  if (trace_) trace_->call("gfx_clear_screen", {area});
  if (screen_.mode == VideoMode::Graphics) {
    raster_clear(screen_);
  } else if (screen_.mode == VideoMode::Text) {
    TextCell blank;
    // Blank cells take the current background, whereas a mode change fills with default cells.
    blank.bg = text_bg_;
    screen_.cells.fill(blank);
  }
}

uint8_t Gfx::background_index(int32_t rgb) {
  for (int i = 0; i < 16; ++i) {
    const DacColour& c = kVgaPalette[i];
    // Red is the lowest byte: r 1, g 2, b 3 packs to 1 + 512 + 196608 = 197121. The first match
    // wins; without one, the low four bits decide, here 1.
    if (rgb == c.r + 256 * c.g + 65536 * c.b) return static_cast<uint8_t>(i);
  }
  return static_cast<uint8_t>(rgb & 15);
}

void Gfx::gfx_set_bk_color(int32_t rgb) {
  if (trace_) trace_->call("gfx_set_bk_color", {rgb});
  text_bg_ = background_index(rgb);
}

void Gfx::gfx_set_text_color(int16_t colour) {
  if (trace_) trace_->call("gfx_set_text_color", {colour});
  text_fg_ = colour_index(colour);
  // Bit 4 is blink, apart from the colour: 20 gives foreground 4, blinking.
  text_blink_ = (colour & 16) != 0;
}

void Gfx::gfx_set_text_position(int16_t row, int16_t column) {
  if (trace_) trace_->call("gfx_set_text_position", {row, column});
  text_row_ = row;
  text_column_ = column;
}

void Gfx::gfx_out_text(std::string_view text) {
  if (trace_) trace_->call_text("gfx_out_text", {}, text);
  if (screen_.mode != VideoMode::Text) return;
  for (char ch : text) {
    // Wrapping waits for the next character, so text that ends exactly in the last column leaves
    // the row unchanged.
    if (text_column_ > Screen::kTextColumns) {
      text_column_ = 1;
      ++text_row_;
    }
    // Positions are 1-based and may lie off screen. Such characters are dropped but still advance
    // the column: from column -1, two are lost and the third lands in column 1. Nothing scrolls
    // past the last row.
    if (text_row_ >= 1 && text_row_ <= Screen::kTextRows && text_column_ >= 1) {
      TextCell& c = screen_.cell(text_row_ - 1, text_column_ - 1);
      c.ch = static_cast<uint8_t>(ch);
      c.fg = text_fg_;
      c.bg = text_bg_;
      c.blink = text_blink_;
    }
    ++text_column_;
  }
}

TextSettings Gfx::gfx_get_text_settings() {
  if (trace_) trace_->call("gfx_get_text_settings");
  return text_;
}

void Gfx::gfx_set_char_size(int16_t height, int16_t width) {
  if (trace_) trace_->call("gfx_set_char_size", {height, width});
  text_.height = height;
  text_.width = width;
}

void Gfx::gfx_set_text_align(int16_t horizontal, int16_t vertical) {
  if (trace_) trace_->call("gfx_set_text_align", {horizontal, vertical});
  text_.align_h = horizontal;
  text_.align_v = vertical;
}

void Gfx::gfx_graphic_text(int16_t x, int16_t y, std::string_view text) {
  if (trace_) trace_->call_text("gfx_graphic_text", {x, y}, text);
  // Uses the drawing colour, not the text colour that gfx_out_text writes into cells.
  if (screen_.mode == VideoMode::Graphics)
    raster_stroke_text(screen_, x + origin_x_, y + origin_y_, text,
                       text_.height, text_.width, text_.align_h, text_.align_v,
                       colour_index(colour_));
}

}  // namespace ml
