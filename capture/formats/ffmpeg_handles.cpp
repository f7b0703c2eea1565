/*
 * Deleters that hand each FFmpeg object to its matching free call.
 */
#include "capture/formats/ffmpeg_handles.hpp"

#include "capture/formats/ffmpeg_library.hpp"
#include "capture/formats/video_output.hpp"

namespace ml {

void FfmpegFree::operator()(AVCodecContext* codec) const { ff().avcodec_free_context(&codec); }

void FfmpegFree::operator()(AVFormatContext* format) const {
  // Must come first: pb is read from format, and avformat_free_context does not close it.
  close_video_output(format->pb);
  ff().avformat_free_context(format);
}

void FfmpegFree::operator()(AVFrame* frame) const { ff().av_frame_free(&frame); }

void FfmpegFree::operator()(AVPacket* packet) const { ff().av_packet_free(&packet); }

}  // namespace ml
