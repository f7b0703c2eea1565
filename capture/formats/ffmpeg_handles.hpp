#pragma once
// FFmpeg's objects, each with the one owner that frees it. They are freed
// through the functions ffmpeg_library loads, which a handle's existence
// shows were loaded.
#include <memory>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;

namespace ml {

struct FfmpegFree {
  void operator()(AVCodecContext* codec) const;
  // With the file it writes to (its pb), which is ours (video_output).
  void operator()(AVFormatContext* format) const;
  void operator()(AVFrame* frame) const;
  void operator()(AVPacket* packet) const;
};

using AvCodecContextPtr = std::unique_ptr<AVCodecContext, FfmpegFree>;
using AvFormatContextPtr = std::unique_ptr<AVFormatContext, FfmpegFree>;
using AvFramePtr = std::unique_ptr<AVFrame, FfmpegFree>;
using AvPacketPtr = std::unique_ptr<AVPacket, FfmpegFree>;

}  // namespace ml
