#include "capture/byte_sink.hpp"

#include "capture/atomic_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ml {

namespace {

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
      const ssize_t n = ::pwrite(fd_, data, size, static_cast<off_t>(offset));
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
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
      // Nothing to do: bytes past the trailer are never read.
    }
  }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<ByteSink> open_file_sink(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = write_error(path, errno);
    return nullptr;
  }
  return std::make_unique<FileSink>(fd);
}

}  // namespace ml
