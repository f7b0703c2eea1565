/*
 * Writes a regular file under a temporary name and renames it over the target once complete.
 * open() chooses the way of writing, the caller fills the stream, and commit() publishes the
 * result or abandon() drops it; the destructor abandons what was not committed. An empty
 * temp_path_ marks a target written in place, with nothing to rename or remove.
 */
#include "platform/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ml {

namespace {
std::string describe(const std::string& path, const char* what, int err) {
  return "cannot write " + path + ": " + what + (err ? std::string(": ") + std::strerror(err) : "");
}
}  // namespace

AtomicFile::~AtomicFile() { abandon(); }

bool AtomicFile::open(const std::string& path, std::string& error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    error = describe(path, "it is a directory", 0);
    return false;
  }
  path_ = path;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // A device or a pipe is written in place: it cannot be replaced, and
    // holds no partial file to leave behind.
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
      error = describe(path, "cannot open", errno);
      return false;
    }
    return true;
  }
  // The name stays in the target's directory because rename() cannot cross file systems. mkstemp()
  // replaces the six X's in this string.
  temp_path_ = path + ".partial-XXXXXX";
  int fd = ::mkstemp(temp_path_.data());
  if (fd < 0) {
    error = describe(path, "cannot create a file there", errno);
    // No file was made, so the destructor must not try to remove one.
    temp_path_.clear();
    return false;
  }
  ::fchmod(fd, 0644);
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    error = describe(path, "cannot open", errno);
    ::close(fd);
    abandon();
    return false;
  }
  return true;
}

bool AtomicFile::commit(std::string& error) {
  if (!file_) {
    error = describe(path_, "not open", 0);
    return false;
  }
  // Moves buffered data to the system before fsync(); ferror() catches writes that failed earlier.
  bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
  int err = errno;
  // Synced before the rename, so a crash cannot leave the final name on data that never reached
  // the disk.
  if (ok && !temp_path_.empty() && ::fsync(::fileno(file_)) != 0) {
    ok = false;
    err = errno;
  }
  // Closes even after a failure, but keeps the first error.
  if (std::fclose(file_) != 0 && ok) {
    ok = false;
    err = errno;
  }
  file_ = nullptr;
  if (ok && !temp_path_.empty() && ::rename(temp_path_.c_str(), path_.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    error = describe(path_, "write failed", err);
    if (!temp_path_.empty()) ::unlink(temp_path_.c_str());
  }
  temp_path_.clear();
  return ok;
}

void AtomicFile::abandon() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temp_path_.empty()) {
    ::unlink(temp_path_.c_str());
    temp_path_.clear();
  }
}

bool check_writable(const std::string& path, std::string& error) {
  AtomicFile probe;
  return probe.open(path, error);  // removed again as the probe goes
}

}  // namespace ml
