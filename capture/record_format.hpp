#pragma once
// The kinds of recording, picked by the file's extension, and their rates.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "capture/record_settings.hpp"

namespace ml {

// Whether this build records video (MP4, WebM): the Windows program has no
// video encoder, and neither offers nor takes those formats.
#ifdef MOIRELIGHT_NO_VIDEO
inline constexpr bool kRecordsVideo = false;
#else
inline constexpr bool kRecordsVideo = true;
#endif

// What a message lists as the extensions that record.
inline constexpr const char* kRecordExtensions =
    kRecordsVideo ? ".gif, .webp, .mp4 or .webm" : ".gif or .webp";
inline constexpr const char* kRecordFormatNames =
    kRecordsVideo ? "gif, webp, mp4 or webm" : "gif or webp";

// By the extension, in any case; none for any other extension (and for
// video in a build without it). A name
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

// The rate a recording in `format` takes: `requested`, or the format's
// default for 0, at most the format's maximum.
int record_rate_for(RecordFormat format, int requested);

}  // namespace ml
