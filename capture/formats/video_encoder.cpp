/*
 * Turns pictures of palette indices into a video file. Opening sets up the container, the encoder
 * and one frame that is reused; each added picture is converted to YUV 4:2:0 in that frame and
 * sent to the encoder, and finishing drains the encoder, writes the trailer and closes the file.
 * Adding and draining share encode(), which writes packets as the encoder yields them. Failures
 * come back as errnos, apart from kNotInstalled.
 */
#include "capture/formats/video_encoder.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <thread>

#include "capture/formats/ffmpeg_library.hpp"
#include "capture/recorder.hpp"
#include "capture/formats/video_output.hpp"
#include "gfx/vga_palette.hpp"

namespace ml {

namespace {
constexpr int kKeyFrameSeconds = 2;
constexpr unsigned kMaxThreads = 8;

// FFmpeg's errors as errnos where they are one, else an input/output error.
int errno_of(int av_error) {
  // FFmpeg's own codes, such as AVERROR_EOF, are four characters packed into an int, far above
  // 4096, so they become EIO.
  const int e = AVUNERROR(av_error);
  return e > 0 && e < 4096 ? e : EIO;
}

uint8_t clamp_byte(double v) {
  return static_cast<uint8_t>(std::lround(std::fmin(255.0, std::fmax(0.0, v))));
}
}  // namespace

std::array<VideoColour, 16> video_palette() {
  std::array<VideoColour, 16> out{};
  for (int i = 0; i < 16; ++i) {
    const Rgb8 c = palette_rgb(i);
    const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    // Limited range: white (y = 1) gives 235, 128, 128; pure blue has y = 0.0722, so its u is 128
    // + 224 * 0.9278 / 1.8556 = 240.
    out[i] = {clamp_byte(16 + 219 * y), clamp_byte(128 + 224 * (b - y) / 1.8556),
              clamp_byte(128 + 224 * (r - y) / 1.5748)};
  }
  return out;
}

VideoEncoder::VideoEncoder(RecordFormat format, int rate, int scale, int crf)
    : format_(format), rate_(rate), scale_(scale), crf_(crf), colours_(video_palette()) {}

// Frees output_ first, closing its file if still open; stream_ belonged to it and would dangle.
// With codec_ gone, add() answers EBADF and finish() 0.
void VideoEncoder::release() {
  output_.reset();
  stream_ = nullptr;
  codec_.reset();
  frame_.reset();
  packet_.reset();
}

int VideoEncoder::open(const std::string& path) {
  // pb is set only once the file has been opened, so a failure before that does not unlink what
  // was already at the path.
  const int err = start_file(path);
  // A file that was made but could not be started is not left behind.
  if (err && output_ && output_->pb) {
    release();
    ::unlink(path.c_str());
  }
  return err;
}

// The encoder is opened before the file, so a missing encoder or refused settings cannot truncate
// an existing recording.
int VideoEncoder::start_file(const std::string& path) {
  const bool mp4 = format_ == RecordFormat::Mp4;
  if (!ffmpeg()) return kNotInstalled;
  ff().av_log_set_level(AV_LOG_ERROR);  // FFmpeg's chatter would bury our own messages
  AVFormatContext* output = nullptr;
  int err = ff().avformat_alloc_output_context2(&output, nullptr, mp4 ? "mp4" : "webm",
                                                path.c_str());
  output_.reset(output);
  if (err < 0 || !output_) return err < 0 ? errno_of(err) : ENOMEM;
  const AVCodec* codec = ff().avcodec_find_encoder_by_name(mp4 ? "libx264" : "libvpx-vp9");
  if (!codec) return kNotInstalled;
  codec_.reset(ff().avcodec_alloc_context3(codec));
  frame_.reset(ff().av_frame_alloc());
  packet_.reset(ff().av_packet_alloc());
  if (!codec_ || !frame_ || !packet_) return ENOMEM;

  codec_->width = kRecordWidth * scale_;
  codec_->height = kRecordHeight * scale_;
  // One tick a frame, so a sample's index serves as its pts: at rate 30, index 45 is 1.5 s.
  codec_->time_base = {1, rate_};
  codec_->framerate = {rate_, 1};
  codec_->pix_fmt = AV_PIX_FMT_YUV420P;
  codec_->gop_size = kKeyFrameSeconds * rate_;
  // These tags must match the matrix and range in video_palette(), or players show other colours.
  codec_->colorspace = AVCOL_SPC_BT709;
  codec_->color_primaries = AVCOL_PRI_BT709;
  codec_->color_trc = AVCOL_TRC_IEC61966_2_1;
  codec_->color_range = AVCOL_RANGE_MPEG;
  // More threads than this add memory (each holds frames) but little speed.
  codec_->thread_count =
      static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads));
  // Such containers keep the codec's headers in their own header; the flag must be set before
  // avcodec_open2, which produces them.
  if (output_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (mp4) {
    ff().av_opt_set(codec_->priv_data, "preset", "veryfast", 0);
    // Frames in their own order: with B-frames the fragments (which have no
    // edit list) would start the video two frames late.
    codec_->max_b_frames = 0;
    ff().av_opt_set_int(codec_->priv_data, "crf", crf_ < 0 ? kDefaultMp4Crf : crf_, 0);
  } else {
    ff().av_opt_set(codec_->priv_data, "deadline", "realtime", 0);
    ff().av_opt_set_int(codec_->priv_data, "cpu-used", 8, 0);
    ff().av_opt_set_int(codec_->priv_data, "crf", crf_ < 0 ? kDefaultWebmCrf : crf_, 0);
    ff().av_opt_set_int(codec_->priv_data, "row-mt", 1, 0);
    codec_->bit_rate = 0;  // quality alone decides
  }
  if ((err = ff().avcodec_open2(codec_.get(), codec, nullptr)) < 0) return errno_of(err);

  stream_ = ff().avformat_new_stream(output_.get(), nullptr);
  if (!stream_) return ENOMEM;
  stream_->time_base = codec_->time_base;
  if ((err = ff().avcodec_parameters_from_context(stream_->codecpar, codec_.get())) < 0)
    return errno_of(err);
  int open_err = 0;
  if (!(output_->pb = open_video_output(path, open_err))) return open_err;

  AVDictionary* options = nullptr;
  if (mp4)
    ff().av_dict_set(&options, "movflags", "frag_keyframe+empty_moov+default_base_moof", 0);
  err = ff().avformat_write_header(output_.get(), &options);
  // avformat_write_header leaves the options it did not use in the dictionary, so it is freed
  // before err is looked at.
  ff().av_dict_free(&options);
  if (err < 0) return errno_of(err);
  // Puts the header in the file by itself: write_all recognises a fragment only when its 'moof'
  // starts the block.
  ff().avio_flush(output_->pb);

  // av_frame_get_buffer sizes the planes from these three fields. It may pad rows, hence linesize
  // in fill().
  frame_->format = codec_->pix_fmt;
  frame_->width = codec_->width;
  frame_->height = codec_->height;
  if ((err = ff().av_frame_get_buffer(frame_.get(), 0)) < 0) return errno_of(err);
  return 0;
}

void VideoEncoder::fill(const uint8_t* pixels) {
  const int s = scale_;
  // Luma: each row of emulated pixels widened once, then repeated.
  for (int y = 0; y < kRecordHeight; ++y) {
    const uint8_t* src = pixels + static_cast<std::ptrdiff_t>(y) * kRecordWidth;
    uint8_t* row = frame_->data[0] + static_cast<std::ptrdiff_t>(y) * s * frame_->linesize[0];
    for (int x = 0; x < kRecordWidth; ++x) std::memset(row + x * s, colours_[src[x] & 15].y, s);
    for (int r = 1; r < s; ++r)
      std::memcpy(row + static_cast<std::ptrdiff_t>(r) * frame_->linesize[0], row,
                  static_cast<std::size_t>(kRecordWidth * s));
  }
  // Chroma: each sample the mean of the 2 x 2 pixels it covers (one
  // emulated pixel when the scale is even).
  const int cw = (kRecordWidth * s + 1) / 2, ch = (kRecordHeight * s + 1) / 2;
  for (int cy = 0; cy < ch; ++cy) {
    uint8_t* u = frame_->data[1] + static_cast<std::ptrdiff_t>(cy) * frame_->linesize[1];
    uint8_t* v = frame_->data[2] + static_cast<std::ptrdiff_t>(cy) * frame_->linesize[2];
    // The emulated rows under the sample's two output rows. At scale 2, cy = 5 gives 5 and 5; at
    // scale 3, cy = 1 gives 0 and 1, a blend. The min matters when the output size is odd and the
    // last sample reaches past the edge.
    const int y0 = std::min(2 * cy / s, kRecordHeight - 1);
    const int y1 = std::min((2 * cy + 1) / s, kRecordHeight - 1);
    for (int cx = 0; cx < cw; ++cx) {
      const int x0 = std::min(2 * cx / s, kRecordWidth - 1);
      const int x1 = std::min((2 * cx + 1) / s, kRecordWidth - 1);
      const VideoColour& a = colours_[pixels[y0 * kRecordWidth + x0] & 15];
      const VideoColour& b = colours_[pixels[y0 * kRecordWidth + x1] & 15];
      const VideoColour& c = colours_[pixels[y1 * kRecordWidth + x0] & 15];
      const VideoColour& d = colours_[pixels[y1 * kRecordWidth + x1] & 15];
      // Adding 2 rounds to nearest: 128, 128, 128, 131 sum to 515 and give 129, not 128.
      u[cx] = static_cast<uint8_t>((a.u + b.u + c.u + d.u + 2) / 4);
      v[cx] = static_cast<uint8_t>((a.v + b.v + c.v + d.v + 2) / 4);
    }
  }
}

int VideoEncoder::add(const uint8_t* pixels, int64_t index) {
  if (!codec_) return EBADF;
  // The encoder may still hold a reference to the last picture's buffer; drawing into it would
  // change a frame not yet encoded.
  int err = ff().av_frame_make_writable(frame_.get());
  if (err < 0) return errno_of(err);
  fill(pixels);
  frame_->pts = index;
  return encode(frame_.get());
}

// A null frame tells the encoder to drain. One frame may yield no packet or several, so the loop
// runs until the encoder wants more input (EAGAIN) or is empty (EOF).
int VideoEncoder::encode(const AVFrame* frame) {
  int err = ff().avcodec_send_frame(codec_.get(), frame);
  if (err < 0) return errno_of(err);
  for (;;) {
    err = ff().avcodec_receive_packet(codec_.get(), packet_.get());
    if (err == AVERROR(EAGAIN) || err == AVERROR_EOF) return 0;
    if (err < 0) return errno_of(err);
    // Writing the header may have changed the stream's time base: WebM counts milliseconds, so pts
    // 45 at rate 30 becomes 1500.
    ff().av_packet_rescale_ts(packet_.get(), codec_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    // Read before the write, which takes over the packet's data and leaves packet_ blank for the
    // next round.
    const bool key = packet_->flags & AV_PKT_FLAG_KEY;
    err = ff().av_interleaved_write_frame(output_.get(), packet_.get());
    if (err < 0) return errno_of(err);
    // A key frame closes the fragment before it: that much is in the file.
    if (key) ff().avio_flush(output_->pb);
    // avio_flush returns nothing; a failed write, such as on a full disk, shows only here.
    if (output_->pb->error < 0) return errno_of(output_->pb->error);
  }
}

int VideoEncoder::finish() {
  if (!codec_) return 0;
  int err = encode(nullptr);
  if (!err) {
    const int trailer = ff().av_write_trailer(output_.get());
    if (trailer < 0) err = errno_of(trailer);
  }
  // Closed here rather than by release(), whose deleter drops the result. pb is null afterwards,
  // so the deleter does not close it again. The first error is the one reported.
  const int closed = close_video_output(output_->pb);
  if (!err) err = closed;
  release();
  return err;
}

}  // namespace ml
