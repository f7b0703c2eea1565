/*
 * Assembles each piece little-endian in memory and writes it through the sink at an explicit
 * offset. open() comes first: it takes over the sink and lays down the header. add_frame() then
 * writes at end_ and calls commit_size(); a frame that gets through both moves last_duration_at_,
 * the place set_last_duration() patches. Failures come back as the sink's error or an errno value,
 * 0 meaning success.
 */
#include "capture/webp_writer.hpp"

#include <cerrno>

namespace ml {

namespace {
constexpr uint8_t kAnimationFlag = 0x02;
constexpr uint8_t kAlphaFlag = 0x10;
constexpr std::size_t kRiffSizeAt = 4;
constexpr std::size_t kAnmfHeader = 16;       // offsets, size, duration, flags
constexpr std::size_t kDurationInAnmf = 8 + 12;  // chunk header, then 12 bytes

void put_fourcc(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
// Low byte first; bits above the given width are dropped, so 0x1234 in 3 bytes becomes 34 12 00.
void put_le(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void put_le_at(uint8_t* out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}
}  // namespace

int WebpWriter::open(std::unique_ptr<ByteSink> sink, int width, int height) {
  sink_ = std::move(sink);
  std::vector<uint8_t> head;
  put_fourcc(head, "RIFF");
  put_le(head, 0, 4);  // set below
  put_fourcc(head, "WEBP");
  put_fourcc(head, "VP8X");
  put_le(head, 10, 4);
  put_le(head, kAnimationFlag | kAlphaFlag, 1);
  put_le(head, 0, 3);
  // Stored less one: a width of 1 becomes 0, and a width of 0 would wrap to 0xFFFFFF.
  put_le(head, static_cast<uint64_t>(width - 1), 3);
  put_le(head, static_cast<uint64_t>(height - 1), 3);
  put_fourcc(head, "ANIM");
  put_le(head, 6, 4);
  put_le(head, 0xFF000000, 4);  // opaque black behind the canvas, BGRA
  put_le(head, 0, 2);           // loop forever
  // The RIFF size leaves out its own tag and size field: the 44 bytes built here store 36.
  put_le_at(head.data() + kRiffSizeAt, head.size() - 8, 4);
  sink_->truncate(0);
  if (const int err = sink_->write_at(0, head.data(), head.size())) return err;
  end_ = head.size();
  last_duration_at_ = 0;
  return 0;
}

int WebpWriter::add_frame(PixelRect rect, WebpBlend blend, int64_t duration_ms,
                          const uint8_t* vp8l, std::size_t size) {
  if (!sink_) return EBADF;
  const std::size_t padded = size + (size & 1);
  // The sum is the RIFF size after this frame, which must fit 32 bits; tested before anything is
  // written.
  if (end_ + 8 + kAnmfHeader + padded - 8 > 0xFFFFFFFFu) return EFBIG;
  chunk_.clear();
  put_fourcc(chunk_, "ANMF");
  put_le(chunk_, kAnmfHeader + padded, 4);
  put_le(chunk_, static_cast<uint64_t>(rect.x / 2), 3);
  put_le(chunk_, static_cast<uint64_t>(rect.y / 2), 3);
  put_le(chunk_, static_cast<uint64_t>(rect.width - 1), 3);
  put_le(chunk_, static_cast<uint64_t>(rect.height - 1), 3);
  put_le(chunk_, static_cast<uint64_t>(duration_ms), 3);
  put_le(chunk_, blend == WebpBlend::Replace ? 0x02 : 0x00, 1);  // never dispose
  chunk_.insert(chunk_.end(), vp8l, vp8l + size);
  if (size & 1) chunk_.push_back(0);
  if (const int err = sink_->write_at(end_, chunk_.data(), chunk_.size())) {
    // Cuts off whatever part of the chunk was written past end_.
    sink_->truncate(end_);
    return err;
  }
  const uint64_t at = end_;
  end_ += chunk_.size();
  if (const int err = commit_size()) {
    end_ = at;
    sink_->truncate(end_);
    return err;
  }
  // Set only after the commit, so a failed frame leaves the previous frame's duration as the one
  // to patch.
  last_duration_at_ = at + kDurationInAnmf;
  return 0;
}

int WebpWriter::set_last_duration(int64_t duration_ms) {
  if (!sink_ || last_duration_at_ == 0) return EBADF;
  uint8_t bytes[3];
  put_le_at(bytes, static_cast<uint64_t>(duration_ms), 3);
  return sink_->write_at(last_duration_at_, bytes, sizeof bytes);
}

int WebpWriter::commit_size() {
  uint8_t bytes[4];
  put_le_at(bytes, end_ - 8, 4);
  return sink_->write_at(kRiffSizeAt, bytes, sizeof bytes);
}

void WebpWriter::close() { sink_.reset(); }

}  // namespace ml
