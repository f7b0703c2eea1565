#include "capture/gif/gif_encoder.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "capture/gif_timing.hpp"
#include "capture/recorder.hpp"

namespace ml {

namespace {
constexpr std::size_t kPixels = std::size_t{kRecordWidth} * kRecordHeight;
constexpr PixelRect kWhole{0, 0, kRecordWidth, kRecordHeight};
// A frame must begin somewhere; one transparent pixel changes nothing.
constexpr PixelRect kHoldPixel{0, 0, 1, 1};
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

int GifEncoder::add(const uint8_t* pixels, int64_t index) {
  const int64_t start_cs = sample_time_cs(index, rate_);
  const int64_t end_cs = sample_time_cs(index + 1, rate_);
  if (index == 0) {
    std::memcpy(shown_.data(), pixels, kPixels);
    std::memcpy(delta_.data(), pixels, kPixels);
    image_start_cs_ = start_cs;
    const int err = writer_.add_image(kWhole, delta_.data(), -1, static_cast<int>(end_cs - start_cs),
                                      *std::max_element(pixels, pixels + kPixels));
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
  const uint32_t used =
      cut_delta(shown_.data(), pixels, kRecordWidth, rect, kSpareIndex, delta_.data());
  // The lowest colour that the changes leave free can be the transparent
  // one; then the file's table of 16 will do, and the codes are as narrow
  // as the highest index allows.
  const uint32_t free_colours = ~used & ((1u << kGifColours) - 1);
  const bool wide = free_colours == 0;
  const auto transparent =
      static_cast<uint8_t>(wide ? kSpareIndex : std::countr_zero(free_colours));
  if (!wide) {
    const auto area = static_cast<std::ptrdiff_t>(rect.width) * rect.height;
    std::replace(delta_.begin(), delta_.begin() + area, kSpareIndex, transparent);
  }
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * kRecordWidth + rect.x;
    std::memcpy(shown_.data() + at, pixels + at, static_cast<std::size_t>(rect.width));
  }
  image_start_cs_ = start_cs;
  const int max_index = std::max<int>(transparent, std::bit_width(used) - 1);
  return writer_.add_image(rect, delta_.data(), transparent,
                           static_cast<int>(end_cs - start_cs), max_index);
}

}  // namespace ml
