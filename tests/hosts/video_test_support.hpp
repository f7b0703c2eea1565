#pragma once
// Reading a recorded video back with libavformat and libavcodec, and
// telling which palette entry each emulated pixel of a decoded frame
// comes back as.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "capture/formats/video_encoder.hpp"

namespace ml::test {

struct VideoInfo {
  std::string codec;
  int width = 0;
  int height = 0;
  int64_t frames = 0;
};

// Every frame in order, with its time in seconds; false with `error` when
// the file cannot be read to its end.
inline bool decode_video(const std::string& path, VideoInfo& info,
                         const std::function<void(const AVFrame&, double)>& each,
                         std::string& error) {
  AVFormatContext* input = nullptr;
  if (avformat_open_input(&input, path.c_str(), nullptr, nullptr) < 0) {
    error = "cannot open " + path;
    return false;
  }
  bool ok = avformat_find_stream_info(input, nullptr) >= 0;
  const int index =
      ok ? av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0) : -1;
  AVCodecContext* codec = nullptr;
  if (index >= 0) {
    const AVStream* stream = input->streams[index];
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
    ok = codec && avcodec_parameters_to_context(codec, stream->codecpar) >= 0 &&
         avcodec_open2(codec, decoder, nullptr) >= 0;
    if (ok) info = {decoder->name, codec->width, codec->height, 0};
  } else {
    ok = false;
  }
  if (!ok) error = "no video stream that decodes in " + path;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  const auto drain = [&] {
    while (avcodec_receive_frame(codec, frame) >= 0) {
      const double t = static_cast<double>(frame->best_effort_timestamp) *
                       av_q2d(input->streams[index]->time_base);
      each(*frame, t);
      ++info.frames;
    }
  };
  while (ok && av_read_frame(input, packet) >= 0) {
    if (packet->stream_index == index && avcodec_send_packet(codec, packet) < 0) {
      error = "a packet does not decode";
      ok = false;
    }
    av_packet_unref(packet);
    if (ok) drain();
  }
  if (ok) {
    avcodec_send_packet(codec, nullptr);
    drain();
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  avformat_close_input(&input);
  return ok;
}

// The share of emulated pixels that come back nearest to the palette entry
// `want` has for them; each is read at its top-left luma sample and the
// chroma sample over it.
inline double right_colours(const AVFrame& frame, const uint8_t* want, int scale) {
  const std::array<VideoColour, 16> palette = video_palette();
  int64_t right = 0;
  for (int y = 0; y < kRecordHeight; ++y)
    for (int x = 0; x < kRecordWidth; ++x) {
      const int ly = y * scale, lx = x * scale;
      const int luma = frame.data[0][ly * frame.linesize[0] + lx];
      const int u = frame.data[1][(ly / 2) * frame.linesize[1] + lx / 2];
      const int v = frame.data[2][(ly / 2) * frame.linesize[2] + lx / 2];
      int best = 0, best_distance = INT32_MAX;
      for (int i = 0; i < 16; ++i) {
        const int dy = luma - palette[i].y, du = u - palette[i].u, dv = v - palette[i].v;
        const int d = dy * dy + du * du + dv * dv;
        if (d < best_distance) best_distance = d, best = i;
      }
      right += best == want[y * kRecordWidth + x];
    }
  return static_cast<double>(right) / (kRecordWidth * kRecordHeight);
}

}  // namespace ml::test
