#include "capture/gif/gif_writer.hpp"

#include <cerrno>
#include <algorithm>
#include <bit>
#include <iterator>

namespace ml {

namespace {
constexpr uint8_t kTrailer = 0x3B;
constexpr uint8_t kExtension = 0x21;
constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kGraphicsControl = 0xF9;
constexpr uint8_t kApplication = 0xFF;
constexpr uint8_t kColourTable = 0x80;  // a table follows, of 2 << (low 3 bits) colours
constexpr uint8_t kKeepInPlace = 1 << 2;  // disposal method 1: do not dispose
constexpr uint8_t kHasTransparent = 1;
// A graphics control block: 0x21 0xF9, block size 4, packed flags, then
// the delay, low byte first.
constexpr std::size_t kDelayInBlock = 4;
constexpr std::size_t kMaxSubBlock = 255;

void put_colour(std::vector<uint8_t>& out, const GifPalette& palette, int i) {
  const Rgb8 c = i < kGifColours ? palette[i] : Rgb8{0, 0, 0};  // black past the palette
  out.push_back(c.r);
  out.push_back(c.g);
  out.push_back(c.b);
}
}  // namespace

int GifWriter::open(std::unique_ptr<ByteSink> sink, int width, int height,
                    const GifPalette& palette) {
  close();
  sink_ = std::move(sink);
  palette_ = palette;
  // The global table of 16 (2 << 3), six bits of each primary as the DAC
  // has, background index 0, square pixels.
  const uint8_t head[] = {'G', 'I', 'F', '8', '9', 'a',
                          static_cast<uint8_t>(width & 0xFF), static_cast<uint8_t>(width >> 8),
                          static_cast<uint8_t>(height & 0xFF), static_cast<uint8_t>(height >> 8),
                          kColourTable | (5 << 4) | 3, 0, 0};
  pending_.assign(std::begin(head), std::end(head));
  for (int i = 0; i < kGifColours; ++i) put_colour(pending_, palette_, i);
  // Loop forever: the application block "NETSCAPE2.0", sub-block 1,
  // loop count 0.
  static constexpr uint8_t kLoopForever[] = {kExtension, kApplication, 11, 'N', 'E', 'T',
                                             'S', 'C', 'A', 'P', 'E', '2', '.', '0',
                                             3, 1, 0, 0, 0};
  pending_.insert(pending_.end(), std::begin(kLoopForever), std::end(kLoopForever));
  pending_.push_back(kTrailer);
  const int err = sink_->write_at(0, pending_.data(), pending_.size());
  if (err) return err;
  trailer_at_ = pending_.size() - 1;
  pending_.clear();
  return 0;
}

int GifWriter::add_image(const GifImageCodes& image, int delay_cs) {
  if (!sink_) return EBADF;
  const bool transparent = image.transparent >= 0;
  const PixelRect r = image.rect;
  const auto lo = [](int v) { return static_cast<uint8_t>(v & 0xFF); };
  const auto hi = [](int v) { return static_cast<uint8_t>((v >> 8) & 0xFF); };
  const uint8_t head[] = {
      // The graphics control block.
      kExtension, kGraphicsControl, 4,
      static_cast<uint8_t>(kKeepInPlace | (transparent ? kHasTransparent : 0)), lo(delay_cs),
      hi(delay_cs), static_cast<uint8_t>(transparent ? image.transparent : 0), 0,
      // The image descriptor; a table of 2 << n entries has n in the low bits.
      kImageSeparator, lo(r.x), hi(r.x), lo(r.y), hi(r.y), lo(r.width), hi(r.width),
      lo(r.height), hi(r.height),
      static_cast<uint8_t>(image.table_size
                               ? kColourTable | (std::countr_zero(unsigned(image.table_size)) - 1)
                               : 0)};
  pending_.assign(std::begin(head), std::end(head));
  for (int i = 0; i < image.table_size; ++i) put_colour(pending_, palette_, image.table[i]);

  pending_.push_back(static_cast<uint8_t>(image.min_code_size));
  for (std::size_t at = 0; at < image.codes.size(); at += kMaxSubBlock) {
    const std::size_t n = std::min(kMaxSubBlock, image.codes.size() - at);
    pending_.push_back(static_cast<uint8_t>(n));
    pending_.insert(pending_.end(), image.codes.begin() + static_cast<std::ptrdiff_t>(at),
                    image.codes.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  pending_.push_back(0);

  const uint64_t frame_at = trailer_at_;
  const int err = commit_pending();
  if (err) return err;
  last_delay_at_ = frame_at + kDelayInBlock;
  return 0;
}

int GifWriter::commit_pending() {
  pending_.push_back(kTrailer);
  // Everything but the first byte goes behind the current trailer, which
  // still ends the file; the first byte then takes the trailer's place.
  int err = sink_->write_at(trailer_at_ + 1, pending_.data() + 1, pending_.size() - 1);
  if (!err) err = sink_->write_at(trailer_at_, pending_.data(), 1);
  if (err) {
    sink_->truncate(trailer_at_ + 1);
    return err;
  }
  trailer_at_ += pending_.size() - 1;
  pending_.clear();
  return 0;
}

int GifWriter::set_last_delay(int delay_cs) {
  if (!sink_ || last_delay_at_ == 0) return EBADF;
  const uint8_t delay[2] = {static_cast<uint8_t>(delay_cs & 0xFF),
                            static_cast<uint8_t>((delay_cs >> 8) & 0xFF)};
  return sink_->write_at(last_delay_at_, delay, sizeof delay);
}

void GifWriter::close() {
  pending_.clear();
  sink_.reset();
  last_delay_at_ = 0;
}

}  // namespace ml
