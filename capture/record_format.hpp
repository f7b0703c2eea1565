#pragma once
// The kinds of recording, picked by the file's extension, and what each
// recording is asked for. GIF and WebP keep every pixel; MP4 (H.264) and
// WebM (VP9) are for sites that take only video.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ml {

enum class RecordFormat : uint8_t { Gif, Webp, Mp4, Webm };

// What a message lists as the extensions that record.
inline constexpr const char* kRecordExtensions = ".gif, .webp, .mp4 or .webm";
inline constexpr const char* kRecordFormatNames = "gif, webp, mp4 or webm";

// By the extension, in any case; none for any other extension. A name
// with none (a device such as /dev/full, say) records a GIF.
std::optional<RecordFormat> record_format_of(std::string_view path);
// "gif", "webp", "mp4", "webm", in any case.
std::optional<RecordFormat> record_format_named(std::string_view name);
const char* record_extension(RecordFormat format);  // ".gif"

constexpr bool is_video(RecordFormat f) {
  return f == RecordFormat::Mp4 || f == RecordFormat::Webm;
}

// Pictures sample at 30 a second and at most 50 (players stretch frames
// shorter than 20 ms); video takes every tick of a 60-a-second run.
int default_record_rate(RecordFormat format);
int max_record_rate(RecordFormat format);
inline constexpr int kMaxVideoRate = 240;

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

// The rate a recording in `format` takes: `requested`, or the format's
// default for 0, at most the format's maximum.
int record_rate_for(RecordFormat format, int requested);

}  // namespace ml
