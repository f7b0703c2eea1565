#pragma once
// A rectangle of pixels: the frame's place in a window, a part of a
// picture that changed.
namespace ml {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace ml
