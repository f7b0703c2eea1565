#include "present/changed_regions.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ml {

namespace {

constexpr int kTile = ChangedRegionFinder::kTile;
constexpr int kTileCols = ChangedRegionFinder::kTileCols;
static_assert(Frame::kWidth % kTile == 0 && Frame::kHeight % kTile == 0);
// Changed tiles this close together on a band go in one rectangle: sending
// an unchanged tile costs less than another request.
constexpr int kJoinGapTiles = 1;
// How far the ends of a run may be from those of the rectangle above it
// for the run to make it taller: figures are lines, and lines slant.
constexpr int kEdgeSlackTiles = 1;

// First column in [from, to) where the rows differ; `to` when none.
int first_difference(const uint8_t* a, const uint8_t* b, int from, int to) {
  int x = from;
  // Eight pixels at a time until a word differs.
  for (; x + 8 <= to; x += 8) {
    uint64_t wa, wb;
    std::memcpy(&wa, a + x, 8);
    std::memcpy(&wb, b + x, 8);
    if (wa != wb) break;
  }
  for (; x < to; ++x)
    if (a[x] != b[x]) return x;
  return to;
}

// Last column in [from, to) where the rows differ; from - 1 when none.
int last_difference(const uint8_t* a, const uint8_t* b, int from, int to) {
  int x = to;
  for (; x - 8 >= from; x -= 8) {
    uint64_t wa, wb;
    std::memcpy(&wa, a + x - 8, 8);
    std::memcpy(&wb, b + x - 8, 8);
    if (wa != wb) break;
  }
  for (; x > from; --x)
    if (a[x - 1] != b[x - 1]) return x - 1;
  return from - 1;
}

bool rows_equal(const uint8_t* a, const uint8_t* b, int width) {
  return std::memcmp(a, b, static_cast<std::size_t>(width)) == 0;
}

// For each tile of the band of tile rows from pixel row `y0`, in tile
// columns [t0, t1): whether its pixels differ.
void changed_tiles(const uint8_t* a, const uint8_t* b, int y0, int t0, int t1,
                   std::array<bool, kTileCols>& changed) {
  changed.fill(false);
  for (int y = y0; y < y0 + kTile; ++y) {
    const uint8_t* ra = a + y * Frame::kWidth;
    const uint8_t* rb = b + y * Frame::kWidth;
    if (rows_equal(ra, rb, Frame::kWidth)) continue;
    for (int t = t0; t < t1; ++t) {
      uint64_t wa, wb;
      static_assert(kTile == 8);
      std::memcpy(&wa, ra + t * kTile, 8);
      std::memcpy(&wb, rb + t * kTile, 8);
      changed[static_cast<std::size_t>(t)] |= wa != wb;
    }
  }
}

// The smallest rectangle within `r` that holds every pixel of it that
// differs; `r` holds at least one.
PixelRect exact_box(const uint8_t* a, const uint8_t* b, const PixelRect& r) {
  const int x0 = r.x, x1 = r.x + r.width;
  int top = r.y + r.height, bottom = r.y - 1, left = x1, right = x0 - 1;
  for (int y = r.y; y < r.y + r.height; ++y) {
    const uint8_t* ra = a + y * Frame::kWidth;
    const uint8_t* rb = b + y * Frame::kWidth;
    if (std::memcmp(ra + x0, rb + x0, static_cast<std::size_t>(r.width)) == 0) continue;
    top = std::min(top, y);
    bottom = y;
    left = std::min(left, first_difference(ra, rb, x0, left));
    right = std::max(right, last_difference(ra, rb, right + 1, x1));
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

PixelRect changed_rect(const uint8_t* before, const uint8_t* after, int width, int height) {
  int top = 0;
  while (top < height && rows_equal(before + top * width, after + top * width, width)) ++top;
  if (top == height) return {};
  int bottom = height - 1;
  while (rows_equal(before + bottom * width, after + bottom * width, width)) --bottom;

  // Each row only needs looking at outside the columns already known to
  // have changed.
  int left = width;
  int right = -1;
  for (int y = top; y <= bottom; ++y) {
    const uint8_t* a = before + y * width;
    const uint8_t* b = after + y * width;
    const int l = first_difference(a, b, 0, left);
    if (l < left) left = l;
    const int r = last_difference(a, b, right + 1, width);
    if (r > right) right = r;
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

// Tiles the screen painted between the two pictures, compared pixel by
// pixel into changes_.
void ChangedRegionFinder::painted_tiles(const Frame& before, const Frame& after) {
  static_assert(Screen::Tiles::kTile == kTile && Screen::Tiles::kColumns == kTileCols);
  changes_.clear();
  for (std::size_t t = 0; t < before.stamps.size(); ++t) {
    if (before.stamps[t] == after.stamps[t]) continue;
    const std::size_t at = tile_offset(t);
    TileChange change;
    if (!tile_differs(before.pixels.data() + at, after.pixels.data() + at, Frame::kWidth, change))
      continue;
    change.tile = static_cast<uint16_t>(t);
    changes_.push_back(change);
  }
}

// The changed tiles, in order, into changed_, tile_boxes_ and tiles_ (the
// boxes of each run of them along a band); `box` becomes the tiles (not
// pixels) that changed, ends excluded. False when none did.
bool ChangedRegionFinder::take_changes(const TileChange* changes, int count, TileRect& box) {
  for (auto& band : changed_) band.fill(false);
  tiles_.clear();
  box = {kTileCols, kTileRows, 0, 0};
  int last_changed = -2;
  for (const TileChange* c = changes; c < changes + count; ++c) {
    const int t = c->tile, band = t / kTileCols, col = t % kTileCols;
    changed_[static_cast<std::size_t>(band)][static_cast<std::size_t>(col)] = true;
    const PixelRect r{col * kTile + c->left, band * kTile + c->top, c->right - c->left + 1,
                      c->bottom - c->top + 1};
    tile_boxes_[static_cast<std::size_t>(t)] = r;
    // A run of changed tiles along a band is redrawn as one box: a line
    // crossing them costs one call, not one a tile.
    if (!tiles_.empty() && t == last_changed + 1 && col != 0) {
      PixelRect& run = tiles_.back();
      const int run_bottom = std::max(run.y + run.height, r.y + r.height);
      run.y = std::min(run.y, r.y);
      run.height = run_bottom - run.y;
      run.width = r.x + r.width - run.x;
    } else {
      tiles_.push_back(r);
    }
    last_changed = t;
    box = {std::min(box.x0, col), std::min(box.y0, band), std::max(box.x1, col + 1),
           std::max(box.y1, band + 1)};
  }
  return box.x0 < box.x1;
}

// The smallest rectangle holding the changed pixels of the changed tiles
// within `r`, from their trimmed boxes.
PixelRect ChangedRegionFinder::box_of_tiles(const TileRect& r) const {
  int left = Frame::kWidth, top = Frame::kHeight, right = -1, bottom = -1;
  for (int band = r.y0; band < r.y1; ++band)
    for (int col = r.x0; col < r.x1; ++col) {
      if (!changed_[static_cast<std::size_t>(band)][static_cast<std::size_t>(col)]) continue;
      const PixelRect& b = tile_boxes_[static_cast<std::size_t>(band * kTileCols + col)];
      left = std::min(left, b.x);
      top = std::min(top, b.y);
      right = std::max(right, b.x + b.width - 1);
      bottom = std::max(bottom, b.y + b.height - 1);
    }
  return {left, top, right - left + 1, bottom - top + 1};
}

void ChangedRegionFinder::find(const Frame& before, const Frame& after, FrameRegions& out) {
  out.whole = false;
  out.count = 0;
  const uint8_t* a = before.pixels.data();
  const uint8_t* b = after.pixels.data();
  out.tiles.clear();
  int band0, band1, t0, t1;
  const bool stamped = before.stamped && after.stamped;
  if (stamped) {
    // Only what the screen painted in between can differ.
    painted_tiles(before, after);
    TileRect tiles;
    if (!take_changes(changes_.data(), static_cast<int>(changes_.size()), tiles)) return;
    band0 = tiles.y0, band1 = tiles.y1, t0 = tiles.x0, t1 = tiles.x1;
    out.tiles.assign(tiles_.begin(), tiles_.end());
  } else {
    // The box round every change bounds the tiles worth comparing.
    const PixelRect box = changed_rect(a, b, Frame::kWidth, Frame::kHeight);
    if (box.empty()) return;
    band0 = box.y / kTile, band1 = (box.y + box.height + kTile - 1) / kTile;
    t0 = box.x / kTile, t1 = (box.x + box.width + kTile - 1) / kTile;
    for (int band = band0; band < band1; ++band)
      changed_tiles(a, b, band * kTile, t0, t1, changed_[static_cast<std::size_t>(band)]);
  }

  rectangles(a, b, stamped, band0, band1, t0, t1, out);
}

void ChangedRegionFinder::find_from(const Frame& frame, FrameRegions& out) {
  out.whole = false;
  out.count = 0;
  out.tiles.clear();
  TileRect tiles;
  if (!take_changes(frame.changes.data(), frame.change_count, tiles)) return;
  out.tiles.assign(tiles_.begin(), tiles_.end());
  rectangles(nullptr, nullptr, true, tiles.y0, tiles.y1, tiles.x0, tiles.x1, out);
}

// The changed tiles in changed_ (bands band0...band1, columns t0...t1,
// ends excluded) joined into at most FrameRegions::kMaxRects rectangles,
// each trimmed to its changed pixels: from the tiles' boxes when `boxed`,
// else by comparing `a` and `b`.
void ChangedRegionFinder::rectangles(const uint8_t* a, const uint8_t* b, bool boxed, int band0,
                                     int band1, int t0, int t1, FrameRegions& out) {
  collect(band0, band1, t0, t1, kJoinGapTiles);
  // Changes scattered all over (random points) make too many to weigh
  // against each other: then one run a band.
  if (rects_.size() > kMaxCandidates) collect(band0, band1, t0, t1, kTileCols);
  merge_down_to(FrameRegions::kMaxRects);
  for (const TileRect& r : rects_)
    // Tiles hold lines more often than blocks: their edges are trimmed to
    // what changed.
    out.rects[static_cast<std::size_t>(out.count++)] =
        boxed ? box_of_tiles(r)
              : exact_box(a, b,
                          {r.x0 * kTile, r.y0 * kTile, (r.x1 - r.x0) * kTile,
                           (r.y1 - r.y0) * kTile});
}

// Runs of changed tiles on each band, joined across gaps up to `join_gap`;
// a run under a rectangle that ended on the band above, its ends at most
// kEdgeSlackTiles from the rectangle's, makes that rectangle taller.
void ChangedRegionFinder::collect(int band0, int band1, int t0, int t1, int join_gap) {
  rects_.clear();
  std::size_t above = 0;  // rects_[above...] end on the band above
  for (int band = band0; band < band1; ++band) {
    const std::size_t this_band = rects_.size();
    const std::array<bool, kTileCols>& changed = changed_[static_cast<std::size_t>(band)];
    for (int x = t0; x < t1;) {
      if (!changed[static_cast<std::size_t>(x)]) {
        ++x;
        continue;
      }
      const int x0 = x;
      int x1 = x + 1;  // just past the last changed tile of the run
      for (int next = x1; next < t1 && next <= x1 + join_gap; ++next)
        if (changed[static_cast<std::size_t>(next)]) x1 = next + 1;
      x = x1;
      const auto first = rects_.begin() + static_cast<std::ptrdiff_t>(above);
      const auto last = rects_.begin() + static_cast<std::ptrdiff_t>(this_band);
      const auto under = std::find_if(first, last, [&](const TileRect& r) {
        return r.y1 == band && std::abs(x0 - r.x0) <= kEdgeSlackTiles &&
               std::abs(x1 - r.x1) <= kEdgeSlackTiles;
      });
      if (under != last) {
        under->x0 = std::min(under->x0, x0);
        under->x1 = std::max(under->x1, x1);
        under->y1 = band + 1;
      } else {
        rects_.push_back({x0, band, x1, band + 1});
      }
    }
    // Those that did not grow on this band are finished: before `above`.
    above = static_cast<std::size_t>(
        std::partition(rects_.begin() + static_cast<std::ptrdiff_t>(above), rects_.end(),
                       [&](const TileRect& r) { return r.y1 <= band; }) -
        rects_.begin());
  }
}

// While there are too many, rectangles whose joint box adds the least
// unchanged area become that box: in rounds, each rectangle joining at most
// one other per round, weighing only rectangles near each other in the
// order they were found (top to bottom).
void ChangedRegionFinder::merge_down_to(std::size_t count) {
  constexpr std::size_t kNeighbours = 16;
  const auto area = [](const TileRect& r) { return (r.x1 - r.x0) * (r.y1 - r.y0); };
  const auto join = [](const TileRect& p, const TileRect& q) {
    return TileRect{std::min(p.x0, q.x0), std::min(p.y0, q.y0), std::max(p.x1, q.x1),
                    std::max(p.y1, q.y1)};
  };
  const auto by_top = [](const TileRect& p, const TileRect& q) { return p.y0 < q.y0; };
  std::sort(rects_.begin(), rects_.end(), by_top);
  while (rects_.size() > count) {
    pairs_.clear();
    for (std::size_t i = 0; i < rects_.size(); ++i)
      for (std::size_t j = i + 1; j < rects_.size() && j <= i + kNeighbours; ++j)
        pairs_.push_back({area(join(rects_[i], rects_[j])) - area(rects_[i]) - area(rects_[j]),
                          static_cast<uint16_t>(i), static_cast<uint16_t>(j)});
    std::size_t merges = rects_.size() - count;
    // Only the cheapest few pairs can be taken this round.
    const auto cheaper = [](const Pair& p, const Pair& q) { return p.cost < q.cost; };
    const auto weighed = pairs_.begin() + static_cast<std::ptrdiff_t>(
                                              std::min(pairs_.size(), 3 * merges));
    std::nth_element(pairs_.begin(), weighed, pairs_.end(), cheaper);
    std::sort(pairs_.begin(), weighed, cheaper);
    pairs_.erase(weighed, pairs_.end());
    taken_.assign(rects_.size(), false);
    for (const Pair& p : pairs_) {
      if (merges == 0) break;
      if (taken_[p.i] || taken_[p.j]) continue;
      rects_[p.i] = join(rects_[p.i], rects_[p.j]);
      rects_[p.j].x1 = rects_[p.j].x0;  // joined: to be removed
      taken_[p.i] = taken_[p.j] = true;
      --merges;
    }
    rects_.erase(std::remove_if(rects_.begin(), rects_.end(),
                                [](const TileRect& r) { return r.x1 == r.x0; }),
                 rects_.end());
    std::sort(rects_.begin(), rects_.end(), by_top);
  }
}

}  // namespace ml
