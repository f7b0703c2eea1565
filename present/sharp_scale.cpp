#include "present/sharp_scale.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#include "present/lane_mix.hpp"
#include "present/layout.hpp"

namespace ml {

namespace {

// What one output pixel mixes along one direction: frame pixel `at`, and
// `weight` 256ths of `next` (its neighbour, or itself at the edge).
struct Tap {
  int at, next;
  uint16_t weight;
  friend bool operator==(const Tap&, const Tap&) = default;
};

// Output pixel `x` of `out` showing `frame_size` frame pixels repeated
// `s` times: its centre in the repeated picture lies between the repeated
// pixels `left` and `left + 1`.
Tap tap(int x, int out, int frame_size, int s) {
  const int64_t repeated = int64_t{frame_size} * s;
  const int64_t num = (2 * int64_t{x} + 1) * repeated - out;
  const int64_t den = 2 * int64_t{out};
  const int64_t left = num / den, rem = num % den;
  const int at = static_cast<int>(left / s);
  const int next = static_cast<int>(std::min(left + 1, repeated - 1) / s);
  if (next == at) return {at, at, 0};
  return {at, next, static_cast<uint16_t>((rem * 256 + out) / den)};
}

// The first output pixel whose `at` is frame pixel `t` or beyond.
int first_output_at(int t, int out, int frame_size, int s) {
  const int64_t repeated = int64_t{frame_size} * s;
  const int64_t num = 2 * int64_t{out} * t * s + out - repeated;
  if (num <= 0) return 0;
  return static_cast<int>(std::min<int64_t>(out, (num + 2 * repeated - 1) / (2 * repeated)));
}

// Every output pixel's taps along one direction of a picture, and where
// each frame pixel's reach starts and ends, made once for each size
// (three divisions a pixel would cost more than mixing it).
class TapTable {
 public:
  // True when the taps were made anew.
  bool make(int out, int frame_size, int s) {
    if (out == out_ && s == s_) return false;
    out_ = out;
    s_ = s;
    taps_.resize(static_cast<std::size_t>(out));
    for (int x = 0; x < out; ++x) taps_[static_cast<std::size_t>(x)] = tap(x, out, frame_size, s);
    first_at_.resize(static_cast<std::size_t>(frame_size) + 1);
    first_reached_.resize(static_cast<std::size_t>(frame_size) + 1);
    for (int t = 0; t <= frame_size; ++t) {
      first_at_[static_cast<std::size_t>(t)] = first_output_at(t, out, frame_size, s);
      // Of the output pixels showing the frame pixel before, only those
      // that mix some of `t` in depend on it.
      int x = first_output_at(std::max(0, t - 1), out, frame_size, s);
      while (x < out && taps_[static_cast<std::size_t>(x)].at < t &&
             taps_[static_cast<std::size_t>(x)].weight == 0)
        ++x;
      first_reached_[static_cast<std::size_t>(t)] = x;
    }
    return true;
  }
  const Tap* taps() const { return taps_.data(); }
  int size() const { return out_; }
  // The first output pixel whose `at` is frame pixel `t` or beyond.
  int first_at(int t) const { return first_at_[static_cast<std::size_t>(t)]; }
  // The first output pixel that depends on frame pixel `t` or beyond.
  int first_reached(int t) const { return first_reached_[static_cast<std::size_t>(t)]; }

 private:
  int out_ = -1, s_ = 0;
  std::vector<Tap> taps_;
  std::vector<int> first_at_, first_reached_;  // by frame pixel, to frame_size
};

// Where a channel's 8 bits go in a pixel value: dropped low bits, shift.
struct Place {
  int loss = 0, shift = 0;
  explicit Place(uint32_t mask) {
    const int bits = std::popcount(mask);
    loss = std::max(0, 8 - bits);
    shift = std::countr_zero(mask) + std::max(0, bits - 8);
  }
  uint8_t of(uint32_t pixel) const {  // the channel's value, as 8 bits
    const uint32_t v = pixel >> shift << loss;
    return static_cast<uint8_t>(v & 255);
  }
  uint32_t put(uint8_t v) const { return uint32_t{v} >> loss << shift; }
};

// How pixel values become four 8-bit lanes and back. Byte lanes: 4-byte
// pixels whose channels are whole bytes, the lanes being the pixel's bytes
// in memory (so mixed lanes are the pixel, stored as they are); otherwise
// red, green and blue.
class PixelLanes {
 public:
  PixelLanes(const ChannelMasks& m, const WindowPalette& values, int bytes_per_pixel)
      : red_(m.red), green_(m.green), blue_(m.blue),
        fixed_(values[0] & ~(m.red | m.green | m.blue)) {
    const auto whole_byte = [](uint32_t mask) {
      return mask == 0xFFu || mask == 0xFF00u || mask == 0xFF0000u || mask == 0xFF000000u;
    };
    bytes_ = bytes_per_pixel == 4 && whole_byte(m.red) && whole_byte(m.green) &&
             whole_byte(m.blue);
    for (std::size_t i = 0; i < 16; ++i) {
      const uint32_t v = values[i];
      std::array<uint8_t, 4> lanes{};
      if (bytes_)
        std::memcpy(lanes.data(), &v, 4);
      else
        lanes = {red_.of(v), green_.of(v), blue_.of(v), 0};
      colours_[i] = lanes;
    }
  }
  bool bytes() const { return bytes_; }
  // Colour `i`'s lanes.
  const std::array<uint8_t, 4>& colour(std::size_t i) const { return colours_[i]; }
  uint32_t pack(const uint8_t* l) const {
    return fixed_ | red_.put(l[0]) | green_.put(l[1]) | blue_.put(l[2]);
  }

 private:
  Place red_, green_, blue_;
  uint32_t fixed_;
  bool bytes_ = false;
  std::array<std::array<uint8_t, 4>, 16> colours_{};
};

// Mixing across, for every output column of one picture and pixel
// layout: each column's two frame pixels, and, for each weight in use,
// the lanes of every pair of colours mixed by it. A column is then one
// load from a table of 256 words, whatever it mixes.
class ColumnMixes {
 public:
  void make(const TapTable& cols, const PixelLanes& lanes) {
    std::array<int, 257> slot_of;
    slot_of.fill(-1);
    pairs_.clear();
    columns_.resize(static_cast<std::size_t>(cols.size()));
    for (int x = 0; x < cols.size(); ++x) {
      const Tap t = cols.taps()[x];
      int& slot = slot_of[t.weight];
      if (slot < 0) {
        slot = static_cast<int>(pairs_.size() / 256);
        add_pairs(t.weight, lanes);
      }
      columns_[static_cast<std::size_t>(x)] = {static_cast<uint16_t>(t.at),
                                               static_cast<uint16_t>(t.next),
                                               static_cast<uint32_t>(slot) * 256};
    }
  }
  // One frame row mixed across output columns [x0, x0 + width): each
  // column's lanes, as they lie in memory, into `out`.
  void row(const uint8_t* src, int x0, int width, uint32_t* out) const {
    const Column* c = columns_.data() + x0;
    const uint32_t* pairs = pairs_.data();
    for (int i = 0; i < width; ++i)
      out[i] = pairs[c[i].pairs + (src[c[i].at] & 15u) * 16 + (src[c[i].next] & 15u)];
  }

 private:
  struct Column {
    uint16_t at, next;
    uint32_t pairs;  // the first of its weight's pair words
  };
  void add_pairs(uint16_t weight, const PixelLanes& lanes) {
    for (std::size_t a = 0; a < 16; ++a)
      for (std::size_t b = 0; b < 16; ++b) {
        std::array<uint8_t, 4> mixed{};
        for (std::size_t c = 0; c < 4; ++c)
          mixed[c] = mix_lane(lanes.colour(a)[c], lanes.colour(b)[c], weight);
        uint32_t word;
        std::memcpy(&word, mixed.data(), 4);
        pairs_.push_back(word);
      }
  }
  std::vector<Column> columns_;
  std::vector<uint32_t> pairs_;
};

// What the scaling keeps between calls, so that presents of many small
// rectangles neither divide nor allocate for each: the taps and mixes of
// the last picture size and pixel layout. One a thread, as hosts present
// from one thread each.
struct Scratch {
  // The pixel layout the lanes were made for.
  struct Layout {
    ChannelMasks masks;
    WindowPalette values{};
    int bytes_per_pixel = 0;
    bool operator==(const Layout& o) const {
      return masks.red == o.masks.red && masks.green == o.masks.green &&
             masks.blue == o.masks.blue && values == o.values &&
             bytes_per_pixel == o.bytes_per_pixel;
    }
  } layout;
  std::optional<PixelLanes> lanes;
  TapTable cols, rows;
  ColumnMixes mixes;
  std::array<std::vector<uint32_t>, 2> filtered;
  std::vector<uint8_t> mixed, made;  // an output row's lanes and pixels

  void prepare(int w, int h, const ChannelMasks& masks, const WindowPalette& values,
               int bytes_per_pixel) {
    const int s = sharp_prescale({0, 0, w, h});
    const Layout now{masks, values, bytes_per_pixel};
    const bool new_lanes = !lanes || !(layout == now);
    if (new_lanes) {
      layout = now;
      lanes.emplace(masks, values, bytes_per_pixel);
    }
    rows.make(h, Frame::kHeight, s);
    if (cols.make(w, Frame::kWidth, s) || new_lanes) mixes.make(cols, *lanes);
  }
};
thread_local Scratch scratch;

// Frame rows mixed across, kept while the rows below need them.
class FilteredRows {
 public:
  // Columns [x0, x0 + width) of the picture; `rows`: room for two rows.
  FilteredRows(const Frame& frame, const ColumnMixes& mixes, int x0, int width,
               std::array<std::vector<uint32_t>, 2>& rows)
      : frame_(frame), mixes_(mixes), x0_(x0), width_(width), rows_(rows) {
    const auto n = static_cast<std::size_t>(width_);
    for (auto& row : rows_)
      if (row.size() < n) row.resize(n);
  }
  // Frame row `y` as bytes of lanes; the row `keep` returned before stays.
  const uint8_t* row(int y, const uint8_t* keep) {
    for (std::size_t i = 0; i < 2; ++i)
      if (ys_[i] == y) return bytes(i);
    // Rows are asked for top to bottom: the upper of the two goes first.
    const std::size_t slot = keep ? (bytes(0) == keep ? 1 : 0) : (ys_[0] < ys_[1] ? 0 : 1);
    ys_[slot] = y;
    mixes_.row(frame_.pixels.data() + static_cast<std::size_t>(y) * Frame::kWidth, x0_, width_,
               rows_[slot].data());
    return bytes(slot);
  }

 private:
  const uint8_t* bytes(std::size_t slot) const {
    return reinterpret_cast<const uint8_t*>(rows_[slot].data());
  }
  const Frame& frame_;
  const ColumnMixes& mixes_;
  int x0_, width_;
  std::array<std::vector<uint32_t>, 2>& rows_;
  std::array<int, 2> ys_{-1, -1};
};

// One output row of `width` pixels, `upper` and `lower` mixed down by
// `weight`: its lanes (in `mixed` unless the row mixes nothing), which
// are its pixels where the lanes are bytes, else its pixels in `made`.
template <typename Pixel>
const uint8_t* make_row(const uint8_t* upper, const uint8_t* lower, uint16_t weight, int width,
                        const PixelLanes& lanes, uint8_t* mixed, uint8_t* made) {
  const std::size_t n = static_cast<std::size_t>(width) * 4;
  const uint8_t* l = upper;
  if (weight != 0) {
    mix_lanes(upper, lower, weight, n, mixed);
    l = mixed;
  }
  if (lanes.bytes()) return l;
  auto* out = reinterpret_cast<Pixel*>(made);
  for (int x = 0; x < width; ++x) out[x] = static_cast<Pixel>(lanes.pack(l + 4 * x));
  return made;
}

template <typename Pixel>
void scale_rows(const Frame& frame, const PixelRect& part, uint8_t* dst, std::size_t pitch) {
  const PixelLanes& lanes = *scratch.lanes;
  const Tap* rows = scratch.rows.taps();
  FilteredRows filtered(frame, scratch.mixes, part.x, part.width, scratch.filtered);
  std::vector<uint8_t>& mixed = scratch.mixed;
  std::vector<uint8_t>& made = scratch.made;
  if (mixed.size() < static_cast<std::size_t>(part.width) * 4) {
    mixed.resize(static_cast<std::size_t>(part.width) * 4);
    made.resize(static_cast<std::size_t>(part.width) * 4);
  }
  const std::size_t row_bytes = static_cast<std::size_t>(part.width) * sizeof(Pixel);
  const std::size_t left_bytes = static_cast<std::size_t>(part.x) * sizeof(Pixel);
  Tap last{-1, -1, 0};
  const uint8_t* pixels = nullptr;
  for (int y = part.y; y < part.y + part.height; ++y) {
    const Tap t = rows[y];
    if (t != last) {  // else the same mix as the row above
      last = t;
      const uint8_t* upper = filtered.row(t.at, nullptr);
      const uint8_t* lower = t.weight ? filtered.row(t.next, upper) : upper;
      pixels = make_row<Pixel>(upper, lower, t.weight, part.width, lanes, mixed.data(),
                               made.data());
    }
    // Copied from rows of our own, which the cache holds: copying the row
    // above waited for the picture's row to be written first.
    std::memcpy(dst + static_cast<std::size_t>(y) * pitch + left_bytes, pixels, row_bytes);
  }
}

}  // namespace

PixelRect sharp_reach(int w, int h, const PixelRect& part) {
  // Tables of their own: the scaling remakes its column mixes when its
  // tables change size, which these must not do behind its back.
  thread_local TapTable cols, rows;
  const int s = sharp_prescale({0, 0, w, h});
  cols.make(w, Frame::kWidth, s);
  rows.make(h, Frame::kHeight, s);
  const int x0 = cols.first_reached(part.x), x1 = cols.first_at(part.x + part.width);
  const int y0 = rows.first_reached(part.y), y1 = rows.first_at(part.y + part.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void sharp_scale_part(const Frame& frame, int w, int h, const PixelRect& part,
                      const ChannelMasks& masks, const WindowPalette& values,
                      int bytes_per_pixel, uint8_t* dst, std::size_t pitch) {
  if (part.empty()) return;
  scratch.prepare(w, h, masks, values, bytes_per_pixel);
  switch (bytes_per_pixel) {
    case 1: scale_rows<uint8_t>(frame, part, dst, pitch); break;
    case 2: scale_rows<uint16_t>(frame, part, dst, pitch); break;
    case 4: scale_rows<uint32_t>(frame, part, dst, pitch); break;
    default: break;
  }
}

}  // namespace ml
