#pragma once
// Which parts of the screen were painted since a picture was last taken of
// it, kept by the raster so that a host need not compare whole frames to
// find the little that changed in a tick. The screen is cut into 8x8
// tiles; each holds the stamp that was current when something last painted
// in it (once per filled figure, not per pixel; lines and outlines are
// stamped only when a picture is taken, see outline_log.hpp). Taking a
// picture (compose_frame) ends the current stamp, so later paint carries
// a new one: two pictures whose stamps agree on a tile show the same
// pixels there. Stamps come from one counter for the whole program and a
// copy of a screen ends the stamp of both, so no two screens ever paint
// under the same stamp. A tile may be stamped with nothing in it changed
// (the same colour painted again): stamps say where to look, not what
// changed.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>

namespace ml {

template <int kScreenWidth, int kScreenHeight>
class TileStamps {
 public:
  static constexpr int kTile = 8;
  static constexpr int kColumns = kScreenWidth / kTile, kRows = kScreenHeight / kTile;
  static_assert(kScreenWidth % kTile == 0 && kScreenHeight % kTile == 0);
  using Stamp = uint64_t;  // never wraps: 2^64 pictures
  using Array = std::array<Stamp, kColumns * kRows>;

  TileStamps() { stamps_.fill(fresh()); }
  TileStamps(const TileStamps& other) : stamps_(other.stamps_) { other.open_ = 0; }
  TileStamps& operator=(const TileStamps& other) {
    stamps_ = other.stamps_;
    open_ = other.open_ = 0;
    return *this;
  }

  const Array& stamps() const { return stamps_; }

  // A picture of the screen was taken: paint from now on is newer. Const
  // because the pixels stay as they are.
  void seal() const { open_ = 0; }

  void touch_all() { stamps_.fill(current()); }

  // For primitives that stamp many tiles one at a time: the stamp taken
  // once, the tiles in reach. Coordinates are on the screen.
  class Stamper {
   public:
    void pixel(int64_t x, int64_t y) { tiles_[(y / kTile) * kColumns + x / kTile] = now_; }

    // The box from (x0, y0) to (x1, y1), corners in either order; what
    // lies off the screen is left out.
    void box(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
      if (x0 > x1) std::swap(x0, x1);
      if (y0 > y1) std::swap(y0, y1);
      x0 = std::max<int64_t>(x0, 0);
      y0 = std::max<int64_t>(y0, 0);
      x1 = std::min<int64_t>(x1, kScreenWidth - 1);
      y1 = std::min<int64_t>(y1, kScreenHeight - 1);
      if (x0 > x1 || y0 > y1) return;
      for (int64_t ty = y0 / kTile; ty <= y1 / kTile; ++ty)
        for (int64_t tx = x0 / kTile; tx <= x1 / kTile; ++tx) tiles_[ty * kColumns + tx] = now_;
    }

   private:
    friend class TileStamps;
    Stamper(Stamp* tiles, Stamp now) : tiles_(tiles), now_(now) {}
    Stamp* tiles_;
    Stamp now_;
  };
  Stamper stamper() { return {stamps_.data(), current()}; }

 private:
  static Stamp fresh() {
    static std::atomic<Stamp> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }
  Stamp current() {
    if (open_ == 0) open_ = fresh();
    return open_;
  }

  Array stamps_;
  mutable Stamp open_ = 0;  // the stamp paint carries now; 0: take a new one
};

}  // namespace ml
