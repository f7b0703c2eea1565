#pragma once
// Test helpers for recordings: a sink in memory that can run out of room
// or stop dead, giflib's reader, and a player that composites the frames
// the way a viewer sees them.
#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "capture/byte_sink.hpp"
#include "capture/gif_delta.hpp"
#include "capture/recorder.hpp"
#include "gfx/vga_palette.hpp"

namespace ml::test {

// Bytes in memory. Past `limit` a write puts down what fits and fails, as
// a full disk does; with `crash` the process is taken to have died at that
// point, so nothing further reaches the file, truncation included.
struct MemoryFile {
  std::vector<uint8_t> bytes;
  uint64_t limit = UINT64_MAX;
  bool crash = false;
  bool dead = false;
};

class MemorySink final : public ByteSink {
 public:
  explicit MemorySink(MemoryFile& file) : file_(file) {}
  int write_at(uint64_t offset, const uint8_t* data, std::size_t size) override {
    if (file_.dead) return EIO;
    const uint64_t room = offset < file_.limit ? file_.limit - offset : 0;
    const std::size_t n = static_cast<std::size_t>(std::min<uint64_t>(size, room));
    if (file_.bytes.size() < offset + n) file_.bytes.resize(offset + n);
    std::copy(data, data + n, file_.bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    if (n == size) return 0;
    file_.dead = file_.crash;
    return ENOSPC;
  }
  void truncate(uint64_t size) override {
    if (!file_.dead && size < file_.bytes.size()) file_.bytes.resize(size);
  }

 private:
  MemoryFile& file_;
};

struct GifImage {
  PixelRect rect;
  std::vector<uint8_t> pixels;
  int transparent = -1;
  std::vector<Rgb8> local_colours;  // the image's own colour table, if any
  int delay_cs = 0;
  int disposal = 0;
};

struct DecodedGif {
  int width = 0;
  int height = 0;
  std::vector<Rgb8> palette;
  bool loops_forever = false;
  std::vector<GifImage> images;
  int64_t duration_cs() const {
    int64_t sum = 0;
    for (const GifImage& im : images) sum += im.delay_cs;
    return sum;
  }
};

namespace detail {
struct Reader {
  const std::vector<uint8_t>* bytes;
  std::size_t at = 0;
};
inline int read_bytes(GifFileType* gif, GifByteType* out, int size) {
  auto* r = static_cast<Reader*>(gif->UserData);
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size),
                                              r->bytes->size() - r->at);
  std::memcpy(out, r->bytes->data() + r->at, n);
  r->at += n;
  return static_cast<int>(n);
}
inline bool is_loop_block(const ExtensionBlock* blocks, int count) {
  for (int i = 0; i + 1 < count; ++i)
    if (blocks[i].Function == APPLICATION_EXT_FUNC_CODE && blocks[i].ByteCount == 11 &&
        std::memcmp(blocks[i].Bytes, "NETSCAPE2.0", 11) == 0 &&
        blocks[i + 1].Function == CONTINUE_EXT_FUNC_CODE && blocks[i + 1].ByteCount == 3 &&
        blocks[i + 1].Bytes[0] == 1 && blocks[i + 1].Bytes[1] == 0 &&
        blocks[i + 1].Bytes[2] == 0)
      return true;
  return false;
}
}  // namespace detail

// Reads the whole file with giflib; false with `error` when it cannot.
inline bool decode_gif(const std::vector<uint8_t>& bytes, DecodedGif& out, std::string& error) {
  detail::Reader reader{&bytes};
  int err = 0;
  GifFileType* gif = DGifOpen(&reader, &detail::read_bytes, &err);
  if (!gif) {
    error = GifErrorString(err);
    return false;
  }
  if (DGifSlurp(gif) == GIF_ERROR) {
    error = GifErrorString(gif->Error);
    DGifCloseFile(gif, &err);
    return false;
  }
  out = {};
  out.width = gif->SWidth;
  out.height = gif->SHeight;
  if (gif->SColorMap)
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
      const GifColorType& c = gif->SColorMap->Colors[i];
      out.palette.push_back({c.Red, c.Green, c.Blue});
    }
  out.loops_forever = detail::is_loop_block(gif->ExtensionBlocks, gif->ExtensionBlockCount);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& s = gif->SavedImages[i];
    if (i == 0)
      out.loops_forever |= detail::is_loop_block(s.ExtensionBlocks, s.ExtensionBlockCount);
    GifImage im;
    im.rect = {s.ImageDesc.Left, s.ImageDesc.Top, s.ImageDesc.Width, s.ImageDesc.Height};
    im.pixels.assign(s.RasterBits, s.RasterBits + s.ImageDesc.Width * s.ImageDesc.Height);
    if (s.ImageDesc.ColorMap)
      for (int k = 0; k < s.ImageDesc.ColorMap->ColorCount; ++k) {
        const GifColorType& c = s.ImageDesc.ColorMap->Colors[k];
        im.local_colours.push_back({c.Red, c.Green, c.Blue});
      }
    GraphicsControlBlock gcb{};
    if (DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK) {
      im.transparent = gcb.TransparentColor;
      im.delay_cs = gcb.DelayTime;
      im.disposal = gcb.DisposalMode;
    }
    out.images.push_back(std::move(im));
  }
  DGifCloseFile(gif, &err);
  return true;
}

// Plays a decoded animation on a canvas, as a viewer sees it: in the
// file's colour indices, an image with a table of its own taken to the
// file's index of the same colour (kNoSuchColour if none).
inline constexpr uint8_t kNoSuchColour = 0xFF;
class GifPlayer {
 public:
  explicit GifPlayer(const DecodedGif& gif)
      : gif_(gif), canvas_(static_cast<std::size_t>(gif.width) * gif.height, 0) {}

  // The picture shown at `time_cs` (never earlier than the last asked);
  // null at or past the end of the animation.
  const uint8_t* at(int64_t time_cs) {
    while (next_ < gif_.images.size() && shown_until_ <= time_cs) {
      paint(gif_.images[next_]);
      shown_until_ += gif_.images[next_].delay_cs;
      ++next_;
    }
    return time_cs < shown_until_ ? canvas_.data() : nullptr;
  }

 private:
  void paint(const GifImage& im) {
    for (int y = 0; y < im.rect.height; ++y)
      for (int x = 0; x < im.rect.width; ++x) {
        const uint8_t p = im.pixels[static_cast<std::size_t>(y * im.rect.width + x)];
        if (p != im.transparent)
          canvas_[static_cast<std::size_t>((im.rect.y + y) * gif_.width + im.rect.x + x)] =
              file_index(im, p);
      }
  }
  uint8_t file_index(const GifImage& im, uint8_t p) const {
    if (im.local_colours.empty()) return p;
    if (p >= im.local_colours.size()) return kNoSuchColour;
    const Rgb8 c = im.local_colours[p];
    for (std::size_t i = 0; i < gif_.palette.size(); ++i)
      if (gif_.palette[i].r == c.r && gif_.palette[i].g == c.g && gif_.palette[i].b == c.b)
        return static_cast<uint8_t>(i);
    return kNoSuchColour;
  }

  const DecodedGif& gif_;
  std::vector<uint8_t> canvas_;
  std::size_t next_ = 0;
  int64_t shown_until_ = 0;
};

inline std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first pixel where two 640x480 pictures differ, as text; empty when equal.
inline std::string first_difference(const uint8_t* got, const uint8_t* want) {
  for (int i = 0; i < kRecordWidth * kRecordHeight; ++i)
    if (got[i] != want[i])
      return "pixel (" + std::to_string(i % kRecordWidth) + "," +
             std::to_string(i / kRecordWidth) + ") is " + std::to_string(got[i]) +
             ", want " + std::to_string(want[i]);
  return {};
}

}  // namespace ml::test
