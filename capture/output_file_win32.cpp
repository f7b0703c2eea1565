// Output files that appear whole, on Windows: the same contract and
// messages as the POSIX version (capture/output_file.cpp), made with the C
// runtime's exclusive create and MoveFileEx, which replaces a file in one
// step where rename() refuses to.
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "capture/output_file.hpp"

namespace ml {

namespace {
std::string describe(const std::string& path, const char* what, int err) {
  return "cannot write " + path + ": " + what + (err ? std::string(": ") + std::strerror(err) : "");
}

// Temporary files not yet renamed into place. Ctrl+C, Ctrl+Break and the
// console closing remove them before the program ends, so an interrupted
// run leaves no partial file. The handler runs on a thread of its own.
std::mutex g_pending_mutex;
std::vector<std::string>& pending() {
  static std::vector<std::string> files;
  return files;
}

BOOL WINAPI remove_pending(DWORD) {
  std::lock_guard<std::mutex> lock(g_pending_mutex);
  for (const std::string& f : pending()) ::DeleteFileA(f.c_str());
  pending().clear();
  return FALSE;  // and on to the handler that ends the program
}

void list_pending(const std::string& path) {
  static const bool watching = ::SetConsoleCtrlHandler(remove_pending, TRUE) != 0;
  (void)watching;
  std::lock_guard<std::mutex> lock(g_pending_mutex);
  pending().push_back(path);
}

void unlist_pending(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_pending_mutex);
  auto& files = pending();
  files.erase(std::remove(files.begin(), files.end(), path), files.end());
}

// errno for what a Win32 call left in GetLastError, for the messages.
int errno_of_last_error() {
  switch (::GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    default: return EIO;
  }
}

// Tries names beside `path` until one is new; -1 with errno when none can be made.
int create_temp(const std::string& path, std::string& temp_path) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".partial-%06lx",
                  (::GetCurrentProcessId() * 7919UL + ::GetTickCount() + attempt) & 0xFFFFFFUL);
    temp_path = path + suffix;
    int fd = -1;
    const errno_t err = ::_sopen_s(&fd, temp_path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY,
                                   _SH_DENYNO, _S_IREAD | _S_IWRITE);
    if (err == 0) return fd;
    if (err != EEXIST) {
      errno = err;
      return -1;
    }
  }
  errno = EEXIST;
  return -1;
}
}  // namespace

AtomicFile::~AtomicFile() { abandon(); }

bool AtomicFile::open(const std::string& path, std::string& error) {
  struct _stat64 st {};
  if (::_stat64(path.c_str(), &st) == 0 && (st.st_mode & _S_IFMT) == _S_IFDIR) {
    error = describe(path, "it is a directory", 0);
    return false;
  }
  path_ = path;
  if (::_stat64(path.c_str(), &st) == 0 && (st.st_mode & _S_IFMT) != _S_IFREG) {
    // A device (NUL, CON) is written in place: it cannot be replaced.
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
      error = describe(path, "cannot open", errno);
      return false;
    }
    return true;
  }
  const int fd = create_temp(path, temp_path_);
  if (fd < 0) {
    error = describe(path, "cannot create a file there", errno);
    temp_path_.clear();
    return false;
  }
  list_pending(temp_path_);
  file_ = ::_fdopen(fd, "wb");
  if (!file_) {
    error = describe(path, "cannot open", errno);
    ::_close(fd);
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
  bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
  int err = errno;
  if (ok && !temp_path_.empty() && ::_commit(::_fileno(file_)) != 0) {
    ok = false;
    err = errno;
  }
  if (std::fclose(file_) != 0 && ok) {
    ok = false;
    err = errno;
  }
  file_ = nullptr;
  if (ok && !temp_path_.empty() &&
      !::MoveFileExA(temp_path_.c_str(), path_.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ok = false;
    err = errno_of_last_error();
  }
  if (!ok) {
    error = describe(path_, "write failed", err);
    if (!temp_path_.empty()) ::DeleteFileA(temp_path_.c_str());
  }
  if (!temp_path_.empty()) unlist_pending(temp_path_);
  temp_path_.clear();
  return ok;
}

void AtomicFile::abandon() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temp_path_.empty()) {
    ::DeleteFileA(temp_path_.c_str());
    unlist_pending(temp_path_);
    temp_path_.clear();
  }
}

bool check_writable(const std::string& path, std::string& error) {
  AtomicFile probe;
  return probe.open(path, error);  // removed again as the probe goes
}

}  // namespace ml
