#include "capture/gif/gif_encoder.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "capture/gif_timing.hpp"
#include "capture/recorder.hpp"

namespace ml {
namespace {
constexpr std::size_t kPixels = std::size_t{kRecordWidth} * kRecordHeight;
constexpr PixelRect kWhole{0, 0, kRecordWidth, kRecordHeight};
// A frame must begin somewhere; one transparent pixel changes nothing.
constexpr PixelRect kHoldPixel{0, 0, 1, 1};
constexpr uint32_t kAllColours = (1u << kGifColours) - 1;
// A change is sparse when its codes take less than a byte for this many
// pixels of its rectangle.
constexpr std::size_t kSparse = 64;
// Changes are light when at most one pixel in this many of their
// rectangle changed.
constexpr std::size_t kLightChanges = 16;
// The windows, in pixels, over which a full table's codes are watched in
// the first image.
constexpr std::size_t kFirstImageWindows[] = {512, 1024, 2048, 4096};
// About what one life of a string table takes: some 4,000 codes of 9 to
// 12 bits.
constexpr std::size_t kTableLifeBytes = 5600;
// An unchanged pixel whose colour an image's own table leaves out: only
// the transparent index will do for it.
constexpr uint8_t kNotInTable = kEitherBit | 0x7F;

// The LZW code size for indices up to `max_index`: never below 2.
int code_size_for(unsigned max_index) {
  return std::max(2, static_cast<int>(std::bit_width(max_index)));
}

// Bytes an image costs: its codes, their sub-block lengths, its own table.
std::size_t cost(const GifImageCodes& image) {
  return image.codes.size() + image.codes.size() / 255 +
         3 * static_cast<std::size_t>(image.table_size);
}
// A table of an image's own for a change, where its narrower codes are
// likely to save more than it costs: the changes' colours, then the
// transparent index, in as few entries as hold them (two at least); the
// spare entries take the file's lowest other colours, which unchanged
// pixels may then be written as. Fills in `layout`'s table, transparent
// index and code size, and `to_local`, which takes a marked index to the
// table's.
bool own_table(const DeltaColours& colours, int free_code_size, std::size_t best_cost,
               GifImageCodes& layout, std::array<uint8_t, 256>& to_local) {
  const auto needed = static_cast<unsigned>(std::popcount(colours.changed)) + 1;
  const int size = std::max(2, static_cast<int>(std::bit_ceil(needed)));
  const int code_size = code_size_for(static_cast<unsigned>(size) - 1);
  if (code_size >= free_code_size) return false;
  // In each life of the string table the codes reach each width that many
  // codes later, a bit saved on each; the table costs three bytes an entry.
  const std::size_t lives = 1 + best_cost / kTableLifeBytes;
  const std::size_t saved_bits =
      ((std::size_t{1} << free_code_size) - (std::size_t{1} << code_size)) *
      static_cast<std::size_t>(kMaxCodeBits - free_code_size) * lives;
  if (saved_bits <= 8 * 3 * static_cast<std::size_t>(size)) return false;

  layout.table_size = size;
  layout.min_code_size = code_size;
  int n = 0;
  for (uint32_t c = colours.changed; c; c &= c - 1)
    layout.table[n++] = static_cast<uint8_t>(std::countr_zero(c));
  layout.transparent = n;
  layout.table[n++] = 0;  // shows no pixel
  for (uint32_t c = ~colours.changed & kAllColours; c && n < size; c &= c - 1)
    layout.table[n++] = static_cast<uint8_t>(std::countr_zero(c));
  to_local.fill(kNotInTable);
  for (int i = 0; i < n; ++i) {
    if (i == layout.transparent) continue;
    to_local[layout.table[i]] = static_cast<uint8_t>(i);
    to_local[layout.table[i] | kEitherBit] = static_cast<uint8_t>(i | kEitherBit);
  }
  return true;
}

}  // namespace

GifPalette recording_palette() {
  GifPalette palette{};
  for (int i = 0; i < kGifColours; ++i) palette[i] = palette_rgb(i);
  return palette;
}

int GifEncoder::open(std::unique_ptr<ByteSink> sink) {
  shown_.assign(kPixels, 0);
  delta_.assign(kPixels, 0);
  const int err =
      writer_.open(std::move(sink), kRecordWidth, kRecordHeight, recording_palette());
  if (err) writer_.close();
  return err;
}

int GifEncoder::finish() {
  writer_.close();
  return 0;
}

const GifImageCodes& GifEncoder::encode_change(const uint8_t* pixels, PixelRect rect) {
  const DeltaColours colours = mark_delta(shown_.data(), pixels, kRecordWidth, rect, delta_.data());
  const auto area = static_cast<std::size_t>(rect.width) * rect.height;
  const GifImageCodes* best = nullptr;
  // Each try gives up once it is larger than the best so far; a paced one
  // once it is behind the best so far.
  const auto try_image = [&](GifImageCodes& image, const uint8_t* indices,
                             const LzwSettings& settings, bool paced) {
    const LzwOutcome outcome = lzw_.encode(
        indices, area, settings, {best ? cost(*best) : SIZE_MAX, paced}, image.codes);
    if (outcome.fits && (!best || cost(image) < cost(*best))) best = &image;
    return outcome.filled;
  };
  // Clearing a full table, and if it filled, keeping it instead.
  std::size_t tries = 0;
  const auto try_both_ways = [&](const GifImageCodes& layout, const uint8_t* indices,
                                 LzwSettings settings, bool paced) {
    for (const FullTable full : {FullTable::Clear, FullTable::Keep}) {
      GifImageCodes& image = candidates_[tries++];
      image.rect = layout.rect;
      image.table_size = layout.table_size;
      image.table = layout.table;
      image.transparent = layout.transparent;
      image.min_code_size = layout.min_code_size;
      settings.full = full;
      if (!try_image(image, indices, settings, paced)) return;
    }
  };
  // Unchanged pixels free to be transparent or their own colour, with a
  // look ahead wherever both would do where the changes are light (the
  // look ahead follows each way and so costs more as they get denser).
  // Old picture joining the strings of a change can also break the
  // transparent runs around it: a sparse change, cheap to try again, is
  // tried without, and with and without the look ahead.
  const bool light = colours.changed_pixels * kLightChanges < area;
  const auto try_free = [&](const GifImageCodes& layout, const uint8_t* indices) {
    const LzwSettings plain{layout.min_code_size, layout.transparent, true};
    LzwSettings ahead = plain;
    ahead.look_ahead = true;
    try_both_ways(layout, indices, light ? ahead : plain, false);
    if (cost(*best) * kSparse < area) {
      LzwSettings runs = plain;
      runs.own_colours = false;
      try_both_ways(layout, indices, runs, false);
      try_both_ways(layout, indices, light ? plain : ahead, false);
    }
  };

  // The lowest colour the changes leave free is the transparent one, so
  // the file's table of 16 will do and the codes are as narrow as the
  // highest index allows.
  GifImageCodes free;
  const uint32_t free_colours = ~colours.changed & kAllColours;
  free.rect = rect;
  if (free_colours == 0) {
    free.table_size = kWideColours;
    for (int i = 0; i < kWideColours; ++i) free.table[i] = static_cast<uint8_t>(i);
  }
  free.transparent = free_colours == 0 ? kSpareIndex : std::countr_zero(free_colours);
  const unsigned highest_changed = colours.changed ? std::bit_width(colours.changed) - 1 : 0;
  free.min_code_size =
      code_size_for(std::max(static_cast<unsigned>(free.transparent), highest_changed));
  try_free(free, delta_.data());
  // Every pixel as it is, over the colours the rectangle holds: smaller
  // where the change repaints much of the rectangle in the colour it had.
  // Paced, except over a rectangle of one colour, a wipe: its strings
  // lengthen from the start, so its codes come early and would fall
  // behind the pace of a rival that they end up well under.
  GifImageCodes opaque;
  opaque.rect = rect;
  opaque.min_code_size = code_size_for(colours.all);
  try_both_ways(opaque, delta_.data(), {opaque.min_code_size, -1}, !colours.one_colour);

  GifImageCodes local;
  local.rect = rect;
  std::array<uint8_t, 256> to_local;
  if (own_table(colours, free.min_code_size, cost(*best), local, to_local)) {
    local_.resize(area);
    for (std::size_t i = 0; i < area; ++i) local_[i] = to_local[delta_[i]];
    try_free(local, local_.data());
  }
  return *best;
}

const GifImageCodes& GifEncoder::encode_first(const uint8_t* pixels) {
  const int min_code_size = code_size_for(*std::max_element(pixels, pixels + kPixels));
  const GifImageCodes* best = nullptr;
  std::size_t tries = 0;
  const auto try_whole = [&](LzwSettings settings) {
    GifImageCodes& image = candidates_[tries++];
    image.rect = kWhole;
    image.table_size = 0;
    image.transparent = -1;
    image.min_code_size = min_code_size;
    const LzwOutcome outcome =
        lzw_.encode(pixels, kPixels, settings, {best ? cost(*best) : SIZE_MAX}, image.codes);
    if (outcome.fits && (!best || cost(image) < cost(*best))) best = &image;
    return outcome;
  };
  // Once a file, so every way with a full table is tried: clearing it each
  // time it fills, or the first so many times and then keeping it, and
  // clearing it when it grows dearer over windows of several lengths.
  // Which clears pay depends on the picture, and not smoothly on the
  // window.
  const LzwSettings clear{min_code_size, -1};
  const LzwOutcome cleared = try_whole(clear);
  if (cleared.filled) {
    const std::size_t room = kTries - std::size(kFirstImageWindows);
    for (int clears = 0; clears < cleared.clears && tries < room; ++clears) {
      LzwSettings settings = clear;
      settings.clears = clears;
      try_whole(settings);
    }
    for (const std::size_t window : kFirstImageWindows) {
      LzwSettings settings = clear;
      settings.full = FullTable::ClearWhenWorse;
      settings.window = window;
      try_whole(settings);
    }
  }
  return *best;
}

int GifEncoder::add(const uint8_t* pixels, int64_t index) {
  const int64_t start_cs = sample_time_cs(index, rate_);
  const int64_t end_cs = sample_time_cs(index + 1, rate_);
  if (index == 0) {
    std::memcpy(shown_.data(), pixels, kPixels);
    image_start_cs_ = start_cs;
    const GifImageCodes& whole = encode_first(pixels);
    const int err = writer_.add_image(whole, static_cast<int>(end_cs - start_cs));
    first_written_ = err == 0;
    return err;
  }
  PixelRect rect = changed_rect(shown_.data(), pixels, kRecordWidth, kRecordHeight);
  // A change that comes before the last frame has had its minimum time
  // waits for the next sample; so does nothing, until the delay is full.
  const bool too_soon = start_cs - image_start_cs_ < kMinDelayCs;
  const bool fits = end_cs - image_start_cs_ <= kMaxDelayCs;
  if ((rect.empty() || too_soon) && fits)
    return writer_.set_last_delay(static_cast<int>(end_cs - image_start_cs_));

  if (rect.empty()) rect = kHoldPixel;
  const GifImageCodes& image = encode_change(pixels, rect);
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * kRecordWidth + rect.x;
    std::memcpy(shown_.data() + at, pixels + at, static_cast<std::size_t>(rect.width));
  }
  image_start_cs_ = start_cs;
  return writer_.add_image(image, static_cast<int>(end_cs - start_cs));
}

}  // namespace ml
