#pragma once
// What a recording is asked for, as plain values: the options of any run
// can hold them without the recorder. GIF and WebP keep every pixel; MP4
// (H.264) and WebM (VP9) are for sites that take only video.
#include <cstdint>

namespace ml {

enum class RecordFormat : uint8_t { Gif, Webp, Mp4, Webm };

// WebP effort, 0 fastest to 5 smallest (webp_encoder.cpp has the table).
inline constexpr int kMaxWebpEffort = 5;
inline constexpr int kDefaultWebpEffort = 2;
// Video frames: each emulated pixel becomes scale x scale; even scales put
// every 4:2:0 chroma sample on one emulated pixel.
inline constexpr int kDefaultVideoScale = 2;
inline constexpr int kMaxVideoScale = 4;
// Constant rate factor: lower is larger and truer, up to 51 for H.264 and
// 63 for VP9. -1: the codec's default here.
inline constexpr int kMaxMp4Crf = 51;
inline constexpr int kMaxVideoCrf = 63;
inline constexpr int kDefaultMp4Crf = 18;
inline constexpr int kDefaultWebmCrf = 30;

struct RecordSettings {
  int rate = 0;  // samples a second; 0: the format's default
  int webp_effort = kDefaultWebpEffort;
  int video_scale = kDefaultVideoScale;
  int video_crf = -1;
  // A host on the real clock: when the encoder falls behind, samples repeat
  // the last picture waiting rather than hold up the caller.
  bool keep_pace = false;
};

}  // namespace ml
