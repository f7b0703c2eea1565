#pragma once
// Reading animated WebP back with libwebp's own demuxer and animation
// decoder, each frame as the viewer sees it in palette indices.
#include <webp/demux.h>

#include <cstdint>
#include <string>
#include <vector>

#include "capture/recorder.hpp"
#include "gfx/vga_palette.hpp"

namespace ml::test {

struct WebpFrame {
  std::vector<uint8_t> pixels;  // indices; 255 for a colour off the palette
  int end_ms = 0;               // shown until then
};

struct DecodedWebp {
  int width = 0;
  int height = 0;
  uint32_t loop_count = 1;
  std::vector<WebpFrame> frames;
  // The picture shown at `time_ms`; null at or past the end.
  const WebpFrame* at(int64_t time_ms) const {
    for (const WebpFrame& f : frames)
      if (time_ms < f.end_ms) return &f;
    return nullptr;
  }
};

inline uint8_t palette_index(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  if (a != 255) return 255;
  for (int i = 0; i < 16; ++i) {
    const Rgb8 c = palette_rgb(i);
    if (c.r == r && c.g == g && c.b == b) return static_cast<uint8_t>(i);
  }
  return 255;
}

// False with `error` when libwebp cannot read it all.
inline bool decode_webp(const std::vector<uint8_t>& bytes, DecodedWebp& out, std::string& error) {
  WebPData data{bytes.data(), bytes.size()};
  WebPAnimDecoderOptions options;
  WebPAnimDecoderOptionsInit(&options);
  options.color_mode = MODE_RGBA;
  options.use_threads = 0;
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  if (!decoder) {
    error = "not an animated WebP libwebp can read";
    return false;
  }
  WebPAnimInfo info;
  WebPAnimDecoderGetInfo(decoder, &info);
  out = {};
  out.width = static_cast<int>(info.canvas_width);
  out.height = static_cast<int>(info.canvas_height);
  out.loop_count = info.loop_count;
  bool ok = true;
  while (WebPAnimDecoderHasMoreFrames(decoder)) {
    uint8_t* rgba = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder, &rgba, &timestamp)) {
      error = "frame " + std::to_string(out.frames.size()) + " does not decode";
      ok = false;
      break;
    }
    WebpFrame f;
    f.end_ms = timestamp;
    const std::size_t n = static_cast<std::size_t>(out.width) * out.height;
    f.pixels.resize(n);
    for (std::size_t i = 0; i < n; ++i)
      f.pixels[i] = palette_index(rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]);
    out.frames.push_back(std::move(f));
  }
  WebPAnimDecoderDelete(decoder);
  return ok;
}

}  // namespace ml::test
