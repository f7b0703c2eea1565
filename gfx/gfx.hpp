#pragma once
// The graphics operations the program draws with, over our own VGA
// emulation. Each call is written to the trace (when one is attached)
// exactly as the program made it, then applied to the screen.
#include <cstdint>
#include <string_view>

#include "gfx/screen.hpp"
#include "gfx/trace.hpp"

namespace ml {

struct TextSettings {
  int16_t height = 24;
  int16_t width = 15;
  int16_t align_h = 0;
  int16_t align_v = 0;
};

// How gfx_ellipse and gfx_rectangle draw a figure; the trace writes the
// number, as the program passed it.
enum class FillMode : int16_t {
  Border = 2,    // the outline, in the line style
  Interior = 3,  // the outline and all inside it, in the fill mask
};

class Gfx {
 public:
  static constexpr int16_t kModeGraphics = 0x12;
  static constexpr int16_t kModeText = 3;
  static constexpr int16_t kModeOriginal = -1;

  void gfx_set_video_mode(int16_t mode);
  void gfx_set_view_origin(int16_t x, int16_t y);
  int16_t gfx_get_color();
  void gfx_set_color(int16_t colour);
  uint16_t gfx_get_line_style();
  void gfx_set_line_style(uint16_t mask);
  FillMask gfx_get_fill_mask();
  void gfx_set_fill_mask(const FillMask& mask);
  void gfx_move_to(int16_t x, int16_t y);
  void gfx_line_to(int16_t x, int16_t y);
  void gfx_set_pixel(int16_t x, int16_t y);
  void gfx_ellipse(FillMode mode, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void gfx_rectangle(FillMode mode, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void gfx_clear_screen(int16_t area);
  void gfx_set_bk_color(int32_t rgb);
  void gfx_set_text_color(int16_t colour);
  void gfx_set_text_position(int16_t row, int16_t column);
  void gfx_out_text(std::string_view text);
  TextSettings gfx_get_text_settings();
  void gfx_set_char_size(int16_t height, int16_t width);
  void gfx_set_text_align(int16_t horizontal, int16_t vertical);
  void gfx_graphic_text(int16_t x, int16_t y, std::string_view text);

  // The background index gfx_set_bk_color selects for a colour value.
  static uint8_t background_index(int32_t rgb);

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  void set_trace(Trace* trace) { trace_ = trace; }
  Trace* trace() const { return trace_; }

  // Current settings, for hosts and tests (not traced).
  int16_t colour() const { return colour_; }
  uint16_t line_style() const { return line_style_; }
  const FillMask& fill_mask() const { return fill_; }
  int16_t text_row() const { return text_row_; }
  int16_t text_column() const { return text_column_; }

 private:
  void reset_settings();

  Screen screen_;
  Trace* trace_ = nullptr;
  int16_t origin_x_ = 0, origin_y_ = 0;
  int16_t pos_x_ = 0, pos_y_ = 0;
  int16_t colour_ = 15;
  uint16_t line_style_ = 0xFFFF;
  FillMask fill_{};
  TextSettings text_{};
  uint8_t text_fg_ = 7;
  bool text_blink_ = false;
  uint8_t text_bg_ = 0;
  int16_t text_row_ = 1, text_column_ = 1;
};

}  // namespace ml
