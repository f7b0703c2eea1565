#pragma once
// What changed between two pictures of colour indices. The smallest
// rectangle holding every changed pixel is what a GIF frame stores; a
// present sends a bounded number of rectangles instead, of 8x8 tiles that
// changed, trimmed to what changed in them: the figures that move are thin
// lines scattered over the screen, and one box round all of them is often
// most of it.
#include <array>
#include <cstdint>
#include <vector>

#include "gfx/frame.hpp"
#include "present/pixel_rect.hpp"

namespace ml {

// Both pictures are `width` x `height`, row after row. Empty when they are
// equal.
PixelRect changed_rect(const uint8_t* before, const uint8_t* after, int width, int height);

// What a present paints of a frame: all of it (and the host's pixels round
// it), or the rectangles that changed, which may overlap.
struct FrameRegions {
  // Each rectangle costs the display a request of its own.
  static constexpr int kMaxRects = 128;
  bool whole = true;
  int count = 0;
  std::array<PixelRect, kMaxRects> rects{};
  // The changed 8x8 tiles, each run of them along a band in one box
  // trimmed to what changed, when the frames' tile stamps told which to
  // compare: all that a host scaling the frame itself must redraw, a few
  // pixels of each of the rectangles' rows. Empty when not known: then the
  // rectangles are redrawn whole.
  std::vector<PixelRect> tiles;
};

class ChangedRegionFinder {
 public:
  static constexpr int kTile = 8;
  static constexpr int kTileCols = Frame::kWidth / kTile;
  static constexpr int kTileRows = Frame::kHeight / kTile;

  // The pixels of `after` that differ from `before`, inside at most
  // FrameRegions::kMaxRects rectangles; `out.whole` is false. Two pictures
  // of the screen's stamps are compared only where their stamps differ.
  void find(const Frame& before, const Frame& after, FrameRegions& out);
  // The same from the changes `frame` lists since the picture it follows.
  void find_from(const Frame& frame, FrameRegions& out);

 private:
  struct TileRect {
    int x0, y0, x1, y1;  // in tiles, ends excluded
  };
  // More candidates than this are not weighed pairwise against each other.
  static constexpr std::size_t kMaxCandidates = 600;

  void painted_tiles(const Frame& before, const Frame& after);
  bool take_changes(const TileChange* changes, int count, TileRect& box);
  void rectangles(const uint8_t* a, const uint8_t* b, bool boxed, int band0, int band1, int t0,
                  int t1, FrameRegions& out);
  PixelRect box_of_tiles(const TileRect& r) const;
  void collect(int band0, int band1, int t0, int t1, int join_gap);
  void merge_down_to(std::size_t count);

  std::array<std::array<bool, kTileCols>, kTileRows> changed_{};
  struct Pair {
    int cost;
    uint16_t i, j;
  };
  std::vector<TileChange> changes_;  // tiles that changed, found by comparing
  std::vector<PixelRect> tiles_;    // the changed ones, trimmed, a run a box
  std::array<PixelRect, kTileCols * kTileRows> tile_boxes_{};  // the same, by place
  std::vector<TileRect> rects_;
  std::vector<Pair> pairs_;
  std::vector<bool> taken_;  // kept between calls, so finding seldom allocates
};

}  // namespace ml
