#pragma once
// FFmpeg's libraries, loaded when the first video recording starts rather
// than with the program: linked in, they take some 60 ms and 20 MB at every
// start, the screensaver's included, for a feature most runs never use.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace ml {

#define ML_FFMPEG_FUNCTIONS(X)                                                            \
  X(av_dict_free) X(av_dict_set) X(av_frame_alloc) X(av_frame_free) X(av_frame_get_buffer) \
  X(av_frame_make_writable) X(av_free) X(av_freep) X(av_interleaved_write_frame)          \
  X(av_log_set_level) X(av_malloc) X(av_opt_set) X(av_opt_set_int) X(av_packet_alloc)    \
  X(av_packet_free) X(av_packet_rescale_ts) X(av_write_trailer) X(avcodec_alloc_context3) \
  X(avcodec_find_encoder_by_name) X(avcodec_free_context) X(avcodec_open2)                \
  X(avcodec_parameters_from_context) X(avcodec_receive_packet) X(avcodec_send_frame)      \
  X(avformat_alloc_output_context2) X(avformat_free_context) X(avformat_new_stream)       \
  X(avformat_write_header) X(avio_alloc_context) X(avio_context_free) X(avio_flush)

struct Ffmpeg {
#define ML_FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
  ML_FFMPEG_FUNCTIONS(ML_FFMPEG_POINTER)
#undef ML_FFMPEG_POINTER
};

// The functions, loaded on the first call; null when the libraries (the
// versions this was built with) cannot be loaded.
const Ffmpeg* ffmpeg();
// Once ffmpeg() has been seen to load.
inline const Ffmpeg& ff() { return *ffmpeg(); }

}  // namespace ml
