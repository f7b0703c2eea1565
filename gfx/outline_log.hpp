#pragma once
// Outlines the raster painted since their tiles were last stamped. Finding
// the tiles a line or an arc crosses costs about as much as painting it,
// so the raster only notes the figure and its tiles are found when a
// picture is taken (painted_tiles): once a present, and never in a run
// that shows nothing. Past its capacity (many ticks between pictures) the
// log only remembers that it overflowed, and every tile counts as painted.
#include <array>
#include <cstddef>
#include <cstdint>

namespace ml {

class OutlineLog {
 public:
  struct Outline {
    bool ellipse;            // else a line
    int32_t x0, y0, x1, y1;  // the line's ends, or the ellipse's box
  };
  static constexpr std::size_t kCapacity = 1024;

  void add(const Outline& outline) {
    if (count_ < kCapacity) {
      items_[count_++] = outline;
    } else {
      overflowed_ = true;
    }
  }
  bool overflowed() const { return overflowed_; }
  const Outline* begin() const { return items_.data(); }
  const Outline* end() const { return items_.data() + count_; }
  void clear() {
    count_ = 0;
    overflowed_ = false;
  }

 private:
  std::array<Outline, kCapacity> items_;
  std::size_t count_ = 0;
  bool overflowed_ = false;
};

}  // namespace ml
