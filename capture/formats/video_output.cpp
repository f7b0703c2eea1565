#include "capture/formats/video_output.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "capture/formats/ffmpeg_library.hpp"

namespace ml {

namespace {
// Two seconds of 1280 x 960 at the default quality take about 2.5 MB.
constexpr int kBufferBytes = 16 << 20;

struct File {
  int fd;
};

int write_block(int fd, const uint8_t* data, int size) {
  int left = size;
  while (left > 0) {
    const ssize_t n = ::write(fd, data, static_cast<std::size_t>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return AVERROR(n < 0 ? errno : ENOSPC);
    data += n;
    left -= static_cast<int>(n);
  }
  return size;
}

// A fatal signal can cut a large write to a file short, so an MP4 fragment
// first reaches the file as a 'free' box, which readers skip, and becomes
// the 'moof' it is only once all of it is there: the program ended at any
// moment leaves whole fragments and at most a box nobody reads.
int write_all(void* opaque, uint8_t* data, int size) {
  const int fd = static_cast<File*>(opaque)->fd;
  constexpr std::size_t kTypeAt = 4;
  if (size < 8 || std::memcmp(data + kTypeAt, "moof", 4) != 0) return write_block(fd, data, size);
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  if (at < 0) return AVERROR(errno);
  std::memcpy(data + kTypeAt, "free", 4);
  const int written = write_block(fd, data, size);
  std::memcpy(data + kTypeAt, "moof", 4);
  if (written < 0) return written;
  if (::pwrite(fd, data + kTypeAt, 4, at + static_cast<off_t>(kTypeAt)) != 4)
    return AVERROR(errno ? errno : ENOSPC);
  return size;
}

int64_t seek_to(void* opaque, int64_t offset, int whence) {
  const int fd = static_cast<File*>(opaque)->fd;
  if (whence == AVSEEK_SIZE) {
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    const off_t end = ::lseek(fd, 0, SEEK_END);
    ::lseek(fd, at, SEEK_SET);
    return end;
  }
  const off_t at = ::lseek(fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
  return at < 0 ? AVERROR(errno) : at;
}
}  // namespace

AVIOContext* open_video_output(const std::string& path, int& err) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    err = errno;
    return nullptr;
  }
  auto* buffer = static_cast<unsigned char*>(ff().av_malloc(kBufferBytes));
  auto* file = new File{fd};
  AVIOContext* output = buffer ? ff().avio_alloc_context(buffer, kBufferBytes, 1, file, nullptr,
                                                    write_all, seek_to)
                               : nullptr;
  if (!output) {
    ff().av_free(buffer);
    delete file;
    ::close(fd);
    err = ENOMEM;
  }
  return output;
}

int close_video_output(AVIOContext*& output) {
  if (!output) return 0;
  ff().avio_flush(output);
  int err = output->error < 0 ? AVUNERROR(output->error) : 0;
  auto* file = static_cast<File*>(output->opaque);
  if (::close(file->fd) != 0 && !err) err = errno;
  delete file;
  ff().av_freep(&output->buffer);
  ff().avio_context_free(&output);
  return err;
}

}  // namespace ml
