// Which encoder records a file: the format its extension names, GIF and
// WebP over any sink, video through FFmpeg (where the build has it); WebP
// and video behind a queue on a thread of their own. Apart from the sampling in recorder.cpp, so a
// host that records one format links only that encoder.
#include <cstdio>
#include <cstring>

#include "capture/formats/encode_queue.hpp"
#include "capture/gif/gif_encoder.hpp"
#include "capture/atomic_file.hpp"
#include "capture/recorder.hpp"
#ifndef MOIRELIGHT_NO_VIDEO
#include "capture/formats/video_encoder.hpp"
#endif
#include "capture/formats/webp_encoder.hpp"

namespace ml {

namespace {
// About a second of pictures at 30 a second, 300 KB each.
constexpr std::size_t kQueuedSamples = 32;
}  // namespace

bool Recorder::start(const std::string& path, std::string& error) {
  const std::optional<RecordFormat> format = record_format_of(path);
  if (!format) {
    error = "cannot record " + path + ": the name must end in " + kRecordExtensions;
    return false;
  }
  stop();
  if (!kRecordsVideo || !is_video(*format)) {
    auto sink = open_file_sink(path, error);
    if (!sink) return false;
    if (start(std::move(sink), path, error, *format)) {
      file_ = path;
      return true;
    }
    remove_written_file(path);  // made, but not even its start would fit
    return false;
  }
#ifndef MOIRELIGHT_NO_VIDEO
  const int rate = record_rate_for(*format, settings_.rate);
  auto video = std::make_unique<VideoEncoder>(*format, rate, settings_.video_scale,
                                              settings_.video_crf);
  const int err = video->open(path);  // a file it cannot start, it removes
  if (!begin(std::move(video), *format, path, error, err)) return false;
  file_ = path;
  return true;
#else
  return false;  // not reached: without video every format is a picture format
#endif
}

bool Recorder::start(std::unique_ptr<ByteSink> sink, const std::string& name,
                     std::string& error, RecordFormat format) {
  stop();
  const int rate = record_rate_for(format, settings_.rate);
  if (format == RecordFormat::Webp) {
    auto webp = std::make_unique<WebpEncoder>(rate, settings_.webp_effort);
    const int err = webp->open(std::move(sink));
    return begin(std::move(webp), format, name, error, err);
  }
  auto gif = std::make_unique<GifEncoder>(rate);
  const int err = gif->open(std::move(sink));
  return begin(std::move(gif), RecordFormat::Gif, name, error, err);
}

bool Recorder::begin(std::unique_ptr<SampleEncoder> encoder, RecordFormat format,
                     const std::string& name, std::string& error, int err) {
#ifndef MOIRELIGHT_NO_VIDEO
  if (err == VideoEncoder::kNotInstalled) {
    error = "cannot record " + name + ": FFmpeg's libraries (libavcodec, libavformat) with " +
            (format == RecordFormat::Mp4 ? "libx264" : "libvpx") + " are not installed";
    return false;
  }
#endif
  if (err) {
    error = write_error(name, err);
    return false;
  }
  const int rate = record_rate_for(format, settings_.rate);
  // GIF keeps up with any host on the caller's thread; the others may not.
  if (format == RecordFormat::Gif)
    start(std::move(encoder), rate, name);
  else
    start(std::make_unique<EncodeQueue>(std::move(encoder), kQueuedSamples, settings_.keep_pace),
          rate, name);
  return true;
}

}  // namespace ml
