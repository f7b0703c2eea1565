#include "present/sharp_scale.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#include "present/layout.hpp"

namespace ml {

namespace {

// A colour is four 16-bit lanes holding 8-bit channel values: weights of
// at most 256 never overflow a lane, so the compiler mixes several pixels
// at once in 16-bit vector lanes.
using Lanes = std::array<uint16_t, 4>;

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

// Every output pixel's taps along one direction of a picture, made once
// for each size (three divisions a pixel would cost more than mixing it).
class TapTable {
 public:
  const Tap* taps(int out, int frame_size, int s) {
    if (out != out_ || s != s_) {
      out_ = out;
      s_ = s;
      taps_.resize(static_cast<std::size_t>(out));
      for (int x = 0; x < out; ++x) taps_[static_cast<std::size_t>(x)] = tap(x, out, frame_size, s);
    }
    return taps_.data();
  }

 private:
  int out_ = -1, s_ = 0;
  std::vector<Tap> taps_;
};

// What each picture's scaling keeps between calls, so that presents of
// many small rectangles neither divide nor allocate for each; one set a
// thread, as hosts present from one thread each.
struct Scratch {
  TapTable cols, rows;
  std::array<std::vector<uint16_t>, 2> filtered;
  std::vector<uint16_t> mixed;
};
thread_local Scratch scratch;

// The first output pixel whose `at` is frame pixel `t` or beyond.
int first_output_at(int t, int out, int frame_size, int s) {
  const int64_t repeated = int64_t{frame_size} * s;
  const int64_t num = 2 * int64_t{out} * t * s + out - repeated;
  if (num <= 0) return 0;
  return static_cast<int>(std::min<int64_t>(out, (num + 2 * repeated - 1) / (2 * repeated)));
}

uint16_t mix(uint16_t a, uint16_t b, uint16_t weight_b) {
  return static_cast<uint16_t>(
      static_cast<uint16_t>(a * (256 - weight_b) + b * weight_b + 128) >> 8);
}

// Where a channel's 8 bits go in a pixel value: dropped low bits, shift.
struct Place {
  int loss = 0, shift = 0;
  explicit Place(uint32_t mask) {
    const int bits = std::popcount(mask);
    loss = std::max(0, 8 - bits);
    shift = std::countr_zero(mask) + std::max(0, bits - 8);
  }
  uint16_t of(uint32_t pixel) const {  // the channel's value, as 8 bits
    const uint32_t v = pixel >> shift << loss;
    return static_cast<uint16_t>(v & 255);
  }
  uint32_t put(uint16_t v) const { return uint32_t{v} >> loss << shift; }
};

// How pixel values become lanes and back. Byte lanes: 4-byte pixels whose
// channels are whole bytes, the lanes being the pixel's bytes in memory
// (so mixing and storing need no shifts); otherwise red, green and blue.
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
      Lanes lanes{};
      if (bytes_) {
        uint8_t b[4];
        std::memcpy(b, &v, 4);
        lanes = {b[0], b[1], b[2], b[3]};
      } else {
        lanes = {red_.of(v), green_.of(v), blue_.of(v), 0};
      }
      // Lane c where the word's bytes put it in memory, on either end.
      for (std::size_t c = 0; c < 4; ++c) {
        const std::size_t at = std::endian::native == std::endian::little ? c : 3 - c;
        words_[i] |= uint64_t{lanes[c]} << (16 * at);
      }
    }
  }
  bool bytes() const { return bytes_; }
  // The colours' lanes as words, laid out in memory as the lanes are.
  const uint64_t* words() const { return words_.data(); }
  uint32_t pack(const uint16_t* l) const {
    return fixed_ | red_.put(l[0]) | green_.put(l[1]) | blue_.put(l[2]);
  }

 private:
  Place red_, green_, blue_;
  uint32_t fixed_;
  bool bytes_ = false;
  std::array<uint64_t, 16> words_{};
};

// Frame rows mixed across, four lanes an output pixel, kept while the rows
// below need them.
class FilteredRows {
 public:
  // `cols`: the taps of `width` output columns; `rows`: room for two rows.
  FilteredRows(const Frame& frame, const Tap* cols, int width, const PixelLanes& lanes,
               std::array<std::vector<uint16_t>, 2>& rows)
      : frame_(frame), cols_(cols), width_(static_cast<std::size_t>(width)), lanes_(lanes),
        rows_(rows) {
    for (auto& row : rows_)
      if (row.size() < width_ * 4) row.resize(width_ * 4);
  }
  // Frame row `y`; the row `keep` returned before stays.
  const uint16_t* row(int y, const uint16_t* keep) {
    for (std::size_t i = 0; i < 2; ++i)
      if (ys_[i] == y) return rows_[i].data();
    // Rows are asked for top to bottom: the upper of the two goes first.
    const std::size_t slot =
        keep ? (rows_[0].data() == keep ? 1 : 0) : (ys_[0] < ys_[1] ? 0 : 1);
    ys_[slot] = y;
    const uint8_t* src = frame_.pixels.data() + static_cast<std::size_t>(y) * Frame::kWidth;
    uint16_t* out = rows_[slot].data();
    // All four lanes in one word: a weight times an 8-bit value never
    // carries into the next lane.
    constexpr uint64_t kLow = 0x00FF'00FF'00FF'00FFull, kHalf = 0x0080'0080'0080'0080ull;
    const uint64_t* colours = lanes_.words();
    for (std::size_t i = 0; i < width_; ++i) {
      const Tap t = cols_[i];
      const uint64_t a = colours[src[t.at] & 15], b = colours[src[t.next] & 15];
      const uint64_t v = (a * (256u - t.weight) + b * t.weight + kHalf) >> 8 & kLow;
      std::memcpy(out + 4 * i, &v, sizeof v);
    }
    return rows_[slot].data();
  }

 private:
  const Frame& frame_;
  const Tap* cols_;
  std::size_t width_;
  const PixelLanes& lanes_;
  std::array<std::vector<uint16_t>, 2>& rows_;
  std::array<int, 2> ys_{-1, -1};
};

// One output row: `upper` and `lower` mixed down by `weight`, stored.
template <typename Pixel>
void store_row(const uint16_t* upper, const uint16_t* lower, uint16_t weight, int width,
               const PixelLanes& lanes, uint16_t* mixed, uint8_t* row) {
  const std::size_t n = static_cast<std::size_t>(width) * 4;
  if (lanes.bytes()) {
    for (std::size_t i = 0; i < n; ++i)
      row[i] = static_cast<uint8_t>(mix(upper[i], lower[i], weight));
    return;
  }
  for (std::size_t i = 0; i < n; ++i) mixed[i] = mix(upper[i], lower[i], weight);
  auto* out = reinterpret_cast<Pixel*>(row);
  for (int x = 0; x < width; ++x) out[x] = static_cast<Pixel>(lanes.pack(mixed + 4 * x));
}

template <typename Pixel>
void scale_rows(const Frame& frame, int w, int h, const PixelRect& part, const PixelLanes& lanes,
                uint8_t* dst, std::size_t pitch) {
  const int s = sharp_prescale({0, 0, w, h});
  const Tap* cols = scratch.cols.taps(w, Frame::kWidth, s) + part.x;
  const Tap* rows = scratch.rows.taps(h, Frame::kHeight, s);
  FilteredRows filtered(frame, cols, part.width, lanes, scratch.filtered);
  std::vector<uint16_t>& mixed = scratch.mixed;
  if (!lanes.bytes() && mixed.size() < static_cast<std::size_t>(part.width) * 4)
    mixed.resize(static_cast<std::size_t>(part.width) * 4);
  const std::size_t row_bytes = static_cast<std::size_t>(part.width) * sizeof(Pixel);
  const std::size_t left_bytes = static_cast<std::size_t>(part.x) * sizeof(Pixel);
  Tap last{-1, -1, 0};
  for (int y = part.y; y < part.y + part.height; ++y) {
    uint8_t* row = dst + static_cast<std::size_t>(y) * pitch + left_bytes;
    const Tap t = rows[y];
    if (t == last) {
      std::memcpy(row, row - pitch, row_bytes);  // the same mix as the row above
      continue;
    }
    last = t;
    const uint16_t* upper = filtered.row(t.at, nullptr);
    const uint16_t* lower = t.weight ? filtered.row(t.next, upper) : upper;
    store_row<Pixel>(upper, lower, t.weight, part.width, lanes, mixed.data(), row);
  }
}

}  // namespace

PixelRect sharp_reach(int w, int h, const PixelRect& part) {
  const int s = sharp_prescale({0, 0, w, h});
  const int x0 = first_output_at(std::max(0, part.x - 1), w, Frame::kWidth, s);
  const int x1 = first_output_at(part.x + part.width, w, Frame::kWidth, s);
  const int y0 = first_output_at(std::max(0, part.y - 1), h, Frame::kHeight, s);
  const int y1 = first_output_at(part.y + part.height, h, Frame::kHeight, s);
  return {x0, y0, x1 - x0, y1 - y0};
}

void sharp_scale_part(const Frame& frame, int w, int h, const PixelRect& part,
                      const ChannelMasks& masks, const WindowPalette& values,
                      int bytes_per_pixel, uint8_t* dst, std::size_t pitch) {
  if (part.empty()) return;
  // Made again only when the pixels' layout changes: presents scale many
  // small parts.
  struct LanesFor {
    ChannelMasks masks;
    WindowPalette values;
    int bytes_per_pixel;
    PixelLanes lanes;
  };
  thread_local std::optional<LanesFor> kept;
  if (!kept || kept->bytes_per_pixel != bytes_per_pixel || kept->values != values ||
      kept->masks.red != masks.red || kept->masks.green != masks.green ||
      kept->masks.blue != masks.blue)
    kept.emplace(LanesFor{masks, values, bytes_per_pixel, PixelLanes(masks, values, bytes_per_pixel)});
  const PixelLanes& lanes = kept->lanes;
  switch (bytes_per_pixel) {
    case 1: scale_rows<uint8_t>(frame, w, h, part, lanes, dst, pitch); break;
    case 2: scale_rows<uint16_t>(frame, w, h, part, lanes, dst, pitch); break;
    case 4: scale_rows<uint32_t>(frame, w, h, part, lanes, dst, pitch); break;
    default: break;
  }
}

}  // namespace ml
