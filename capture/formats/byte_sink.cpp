#include "capture/byte_sink.hpp"

#include "capture/atomic_file.hpp"

#include <fcntl.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ml {

namespace {

#ifdef _WIN32
// Windows has no pwrite(): one sink writes from one thread at a time, so a
// seek then a write does the same. Files are binary, never text.
ssize_t write_at_offset(int fd, const uint8_t* data, std::size_t size, uint64_t offset) {
  if (::_lseeki64(fd, static_cast<__int64>(offset), SEEK_SET) < 0) return -1;
  return ::_write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
}
int set_size(int fd, uint64_t size) { return ::_chsize_s(fd, static_cast<__int64>(size)); }
constexpr int kOpenFlags = O_WRONLY | O_CREAT | O_TRUNC | O_BINARY;
#else
ssize_t write_at_offset(int fd, const uint8_t* data, std::size_t size, uint64_t offset) {
  return ::pwrite(fd, data, size, static_cast<off_t>(offset));
}
int set_size(int fd, uint64_t size) { return ::ftruncate(fd, static_cast<off_t>(size)); }
constexpr int kOpenFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
#endif

// Unbuffered: every byte is the kernel's as soon as write_at returns, so a
// crash or a signal loses nothing that was written.
class FileSink final : public ByteSink {
 public:
  explicit FileSink(int fd) : fd_(fd) {}
  ~FileSink() override { ::close(fd_); }
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  int write_at(uint64_t offset, const uint8_t* data, std::size_t size) override {
    while (size > 0) {
      const ssize_t n = write_at_offset(fd_, data, size, offset);
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (n == 0) return ENOSPC;
      data += n;
      size -= static_cast<std::size_t>(n);
      offset += static_cast<uint64_t>(n);
    }
    return 0;
  }

  void truncate(uint64_t size) override {
    if (set_size(fd_, size) != 0) {
      // Nothing to do: bytes past the trailer are never read.
    }
  }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<ByteSink> open_file_sink(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), kOpenFlags, 0644);
  if (fd < 0) {
    error = write_error(path, errno);
    return nullptr;
  }
  return std::make_unique<FileSink>(fd);
}

}  // namespace ml
