#pragma once
// Samples into a video through FFmpeg's libraries: H.264 in a fragmented
// MP4, or VP9 in WebM, one frame a sample at a constant rate. Each
// emulated pixel becomes `scale` x `scale` pixels; with an even scale
// every 4:2:0 chroma sample lies on one emulated pixel, so the colours
// come back close to the palette. The MP4 is written in fragments that
// each start on a key frame (every two seconds), so a run cut off at any
// point leaves a file that plays up to its last fragment.
#include <array>
#include <cstdint>
#include <string>

#include "capture/formats/ffmpeg_handles.hpp"
#include "capture/record_format.hpp"
#include "capture/sample_encoder.hpp"

struct AVStream;

namespace ml {

// How the palette goes into video: BT.709 with limited range, as a player
// assumes for untagged HD and as the file is tagged.
struct VideoColour {
  uint8_t y, u, v;
};
std::array<VideoColour, 16> video_palette();

class VideoEncoder final : public SampleEncoder {
 public:
  // `crf` -1: kDefaultMp4Crf for H.264, kDefaultWebmCrf for VP9.
  VideoEncoder(RecordFormat format, int rate, int scale, int crf);
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // open()'s answer when FFmpeg, or its encoder for the format, is not
  // installed: no errno means that.
  static constexpr int kNotInstalled = -1;
  // Creates `path` and writes the file's header; 0, an errno, or
  // kNotInstalled.
  int open(const std::string& path);
  int add(const uint8_t* pixels, int64_t index) override;
  int finish() override;

 private:
  int start_file(const std::string& path);
  int encode(const AVFrame* frame);
  void fill(const uint8_t* pixels);
  void release();

  RecordFormat format_;
  int rate_;
  int scale_;
  int crf_;
  std::array<VideoColour, 16> colours_;
  AvFormatContextPtr output_;
  AvCodecContextPtr codec_;
  AVStream* stream_ = nullptr;  // output_'s
  AvFramePtr frame_;
  AvPacketPtr packet_;
};

}  // namespace ml
