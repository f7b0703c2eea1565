#include "capture/gif/gif_writer.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <bit>
#include <cerrno>

namespace ml {

namespace {
constexpr uint8_t kTrailer = 0x3B;
// A graphics control block: 0x21 0xF9, block size 4, packed flags, then
// the delay, low byte first.
constexpr std::size_t kDelayInBlock = 4;

// LZW codes start one bit wider than the indices need, and never below 3.
int index_bits(int max_index) {
  return std::max(2, static_cast<int>(std::bit_width(static_cast<unsigned>(max_index))));
}
}  // namespace

GifWriter::~GifWriter() { close(); }

int GifWriter::collect(GifFileType* gif, const uint8_t* data, int size) {
  auto* self = static_cast<GifWriter*>(gif->UserData);
  self->pending_.insert(self->pending_.end(), data, data + size);
  return size;
}

int GifWriter::open(std::unique_ptr<ByteSink> sink, int width, int height,
                    const GifPalette& palette) {
  close();
  sink_ = std::move(sink);
  int error = 0;
  gif_ = EGifOpen(this, &GifWriter::collect, &error);
  if (!gif_) return ENOMEM;
  EGifSetGifVersion(gif_, true);

  std::array<GifColorType, kWideColours> colours{};  // black past the palette
  for (int i = 0; i < kGifColours; ++i)
    colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  wide_table_ = GifMakeMapObject(kWideColours, colours.data());
  ColorMapObject* map = GifMakeMapObject(kGifColours, colours.data());
  if (!map || !wide_table_) {
    GifFreeMapObject(map);
    return ENOMEM;
  }
  // Six bits of each primary, as the DAC has; background index 0.
  const int put = EGifPutScreenDesc(gif_, width, height, 6, 0, map);
  GifFreeMapObject(map);  // giflib keeps its own copy
  if (put == GIF_ERROR) return EINVAL;

  // Loop forever: the application block "NETSCAPE2.0", sub-block 1,
  // loop count 0.
  static constexpr uint8_t kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A',
                                             'P', 'E', '2', '.', '0'};
  static constexpr uint8_t kLoopForever[] = {1, 0, 0};
  if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(gif_, sizeof kApplication, kApplication) == GIF_ERROR ||
      EGifPutExtensionBlock(gif_, sizeof kLoopForever, kLoopForever) == GIF_ERROR ||
      EGifPutExtensionTrailer(gif_) == GIF_ERROR)
    return EINVAL;

  pending_.push_back(kTrailer);
  const int err = sink_->write_at(0, pending_.data(), pending_.size());
  if (err) return err;
  trailer_at_ = pending_.size() - 1;
  pending_.clear();
  return 0;
}

int GifWriter::add_image(PixelRect rect, uint8_t* pixels, int transparent, int delay_cs,
                         int max_index) {
  if (!gif_) return EBADF;
  pending_.clear();
  GraphicsControlBlock gcb{};
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.UserInputFlag = false;
  gcb.DelayTime = delay_cs;
  gcb.TransparentColor = transparent;
  GifByteType block[4];
  const auto block_size = static_cast<int>(EGifGCBToExtension(&gcb, block));
  if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, block_size, block) == GIF_ERROR)
    return EINVAL;
  // giflib takes the LZW code size from the table in use. The file's table
  // is already written, so narrowing its width for one image narrows only
  // that image's codes: an image of indices 0-3 starts at 3-bit codes.
  const bool wide = max_index >= kGifColours;
  const int table_bits = gif_->SColorMap->BitsPerPixel;
  if (!wide) gif_->SColorMap->BitsPerPixel = index_bits(max_index);
  const bool put =
      EGifPutImageDesc(gif_, rect.x, rect.y, rect.width, rect.height, false,
                       wide ? wide_table_ : nullptr) != GIF_ERROR &&
      EGifPutLine(gif_, pixels, rect.width * rect.height) != GIF_ERROR;
  gif_->SColorMap->BitsPerPixel = table_bits;
  // giflib keeps a copy of an image's own table and drops, without freeing
  // it, when the next image has none.
  GifFreeMapObject(gif_->Image.ColorMap);
  gif_->Image.ColorMap = nullptr;
  if (!put) return EINVAL;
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
  if (!gif_ || last_delay_at_ == 0) return EBADF;
  const uint8_t delay[2] = {static_cast<uint8_t>(delay_cs & 0xFF),
                            static_cast<uint8_t>((delay_cs >> 8) & 0xFF)};
  return sink_->write_at(last_delay_at_, delay, sizeof delay);
}

void GifWriter::close() {
  if (gif_) {
    // giflib writes its own trailer into the buffer; the file has one.
    int error = 0;
    EGifCloseFile(gif_, &error);
    gif_ = nullptr;
  }
  GifFreeMapObject(wide_table_);
  wide_table_ = nullptr;
  pending_.clear();
  sink_.reset();
  last_delay_at_ = 0;
}

}  // namespace ml
