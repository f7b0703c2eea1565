#include "capture/formats/webp_encoder.hpp"

#include <malloc.h>
#include <webp/encode.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "capture/recorder.hpp"
#include "gfx/vga_palette.hpp"

namespace ml {

namespace {
constexpr std::size_t kPixels = std::size_t{kRecordWidth} * kRecordHeight;
constexpr PixelRect kWhole{0, 0, kRecordWidth, kRecordHeight};
constexpr PixelRect kHoldPixel{0, 0, 1, 1};
constexpr uint8_t kUnchanged = 16;
constexpr int64_t kMinDurationMs = 20;  // as the GIF: players stretch shorter frames

// libwebp's lossless method and quality for each effort, as measured on
// these pictures. Method 0 with a high quality is the best trade on large
// frames (auto design's), where the higher methods spend their time on
// analysis that a palette of at most 17 entries leaves little to choose
// from; small frames (the title's sparkle, text) come out a quarter
// smaller at method 1 and cost little time whatever the method.
constexpr int64_t kSmallFrame = 256 * 256;  // pixels
constexpr WebpEncoder::Effort kEfforts[kMaxWebpEffort + 1] = {
    {0, 50, 0, 50}, {0, 75, 1, 75}, {0, 100, 1, 75}, {1, 75, 1, 75}, {3, 90, 3, 90},
    {4, 100, 4, 100}};

int64_t sample_time_ms(int64_t sample, int rate) { return sample * 1000 / rate; }

// ARGB of each index; "unchanged" is wholly transparent.
std::array<uint32_t, 17> argb_table() {
  std::array<uint32_t, 17> t{};
  for (int i = 0; i < 16; ++i) {
    const Rgb8 c = palette_rgb(i);
    t[i] = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
  }
  t[kUnchanged] = 0;
  return t;
}
const std::array<uint32_t, 17> kArgb = argb_table();

// The rectangle's origin moved back to even coordinates.
PixelRect even_origin(PixelRect r) {
  const int x = r.x & ~1, y = r.y & ~1;
  return {x, y, r.width + (r.x - x), r.height + (r.y - y)};
}

// The VP8L chunk inside the small file WebPEncode makes.
bool find_vp8l(const uint8_t* data, std::size_t size, const uint8_t*& chunk, std::size_t& length) {
  std::size_t at = 12;  // "RIFF" size "WEBP"
  while (at + 8 <= size) {
    const std::size_t body = data[at + 4] | (data[at + 5] << 8) | (data[at + 6] << 16) |
                             (std::size_t{data[at + 7]} << 24);
    if (at + 8 + body > size) return false;
    if (std::memcmp(data + at, "VP8L", 4) == 0) {
      chunk = data + at;
      length = 8 + body;
      return true;
    }
    at += 8 + body + (body & 1);
  }
  return false;
}

// libwebp allocates and frees several megabytes for every frame; left to
// itself, malloc hands them back to the kernel each time and takes them
// again as fresh zeroed pages, a fifth of the encoding time. The setting is
// the whole process's, so the first WebP recording makes it, once; keeping
// the memory costs some 20 MB for the rest of the run.
constexpr int kKeptAllocation = 32 << 20;  // glibc's largest mmap threshold
void keep_large_allocations() {
  static const bool kept = [] {
#ifdef __GLIBC__  // other C libraries keep what they have as they like
    mallopt(M_MMAP_THRESHOLD, kKeptAllocation);
    mallopt(M_TRIM_THRESHOLD, 2 * kKeptAllocation);
#endif
    return true;
  }();
  (void)kept;
}
}  // namespace

WebpEncoder::WebpEncoder(int rate, int effort)
    : rate_(rate), effort_(kEfforts[std::clamp(effort, 0, kMaxWebpEffort)]),
      config_(std::make_unique<WebPConfig>()),
      encoded_(std::make_unique<WebPMemoryWriter>()) {
  WebPConfigInit(config_.get());
  config_->lossless = 1;
  config_->exact = 1;  // the colours under transparency stay as given
  WebPMemoryWriterInit(encoded_.get());
}

WebpEncoder::~WebpEncoder() {
  WebPMemoryWriterClear(encoded_.get());
}

int WebpEncoder::open(std::unique_ptr<ByteSink> sink) {
  keep_large_allocations();
  shown_.assign(kPixels, 0);
  delta_.assign(kPixels, 0);
  argb_.assign(kPixels, 0);
  return writer_.open(std::move(sink), kRecordWidth, kRecordHeight);
}

int WebpEncoder::finish() {
  writer_.close();
  return 0;
}

int WebpEncoder::add(const uint8_t* pixels, int64_t index) {
  const int64_t start_ms = sample_time_ms(index, rate_);
  const int64_t end_ms = sample_time_ms(index + 1, rate_);
  if (index == 0) {
    std::memcpy(shown_.data(), pixels, kPixels);
    std::memcpy(delta_.data(), pixels, kPixels);
    frame_start_ms_ = start_ms;
    const int err = write_frame(kWhole, WebpBlend::Replace, end_ms - start_ms);
    first_written_ = err == 0;
    return err;
  }
  PixelRect rect = changed_rect(shown_.data(), pixels, kRecordWidth, kRecordHeight);
  const bool too_soon = start_ms - frame_start_ms_ < kMinDurationMs;
  const bool fits = end_ms - frame_start_ms_ <= kMaxWebpDurationMs;
  if ((rect.empty() || too_soon) && fits)
    return writer_.set_last_duration(end_ms - frame_start_ms_);

  rect = rect.empty() ? kHoldPixel : even_origin(rect);
  cut_delta(shown_.data(), pixels, kRecordWidth, rect, kUnchanged, delta_.data());
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * kRecordWidth + rect.x;
    std::memcpy(shown_.data() + at, pixels + at, static_cast<std::size_t>(rect.width));
  }
  frame_start_ms_ = start_ms;
  // Blending: the old pattern left in place is dense, so showing it through
  // transparency costs far less than encoding it again.
  return write_frame(rect, WebpBlend::OverPrevious, end_ms - start_ms);
}

int WebpEncoder::write_frame(PixelRect rect, WebpBlend blend, int64_t duration_ms) {
  const auto area = static_cast<std::size_t>(rect.width) * rect.height;
  for (std::size_t i = 0; i < area; ++i) argb_[i] = kArgb[delta_[i]];
  if (const int err = encode(rect)) return err;
  const uint8_t* chunk = nullptr;
  std::size_t length = 0;
  if (!find_vp8l(encoded_->mem, encoded_->size, chunk, length)) return EINVAL;
  return writer_.add_frame(rect, blend, duration_ms, chunk, length);
}

int WebpEncoder::encode(PixelRect rect) {
  const bool small = static_cast<int64_t>(rect.width) * rect.height <= kSmallFrame;
  config_->method = small ? effort_.small_method : effort_.method;
  config_->quality = small ? effort_.small_quality : effort_.quality;
  WebPPicture picture;
  if (!WebPPictureInit(&picture)) return EINVAL;
  picture.use_argb = 1;
  picture.width = rect.width;
  picture.height = rect.height;
  picture.argb = argb_.data();  // a view: the encoder copies what it needs
  picture.argb_stride = rect.width;
  encoded_->size = 0;
  picture.writer = WebPMemoryWrite;
  picture.custom_ptr = encoded_.get();
  if (WebPEncode(config_.get(), &picture)) return 0;
  return picture.error_code == VP8_ENC_ERROR_OUT_OF_MEMORY ? ENOMEM : EINVAL;
}

}  // namespace ml
