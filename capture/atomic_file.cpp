#include "capture/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include <mutex>

#include "win32/plain/windows_names.hpp"
#endif

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "capture/utf8_path.hpp"

namespace ml {

namespace {

// The file a write to `path` lands in: symbolic links are followed to what
// they name, as a file written in place (a recording) follows them, so
// replacing it leaves the link a link.
std::string through_links(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path p = utf8_path(path);
  std::error_code ec;
  for (int hops = 0; hops < 40 && fs::is_symlink(p, ec); ++hops) {  // the kernel's limit
    const fs::path target = fs::read_symlink(p, ec);
    if (ec) break;
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  return utf8_text(p);
}

// A short name of its own beside the target, so that any name the target
// may have leaves room for it.
std::string temporary_beside(const std::string& target) {
  return utf8_text(utf8_path(target).parent_path() / ".moirelight-partial-XXXXXX");
}

// Temporary files not yet renamed into place. A signal that would end the
// program removes them first, so an interrupted run leaves no partial file.
// Fixed storage: the handler may only read what is already there.
constexpr int kMaxPending = 8;
constexpr std::size_t kMaxPendingPath = 4096;
char g_pending[kMaxPending][kMaxPendingPath];
volatile std::sig_atomic_t g_pending_used[kMaxPending];

#ifdef _WIN32
// On Windows, Ctrl+C, Ctrl+Break and the console closing do the same, in a
// handler Windows runs on a thread of its own: the table is locked rather
// than signals held.
std::mutex g_pending_lock;

BOOL WINAPI remove_pending_and_end(DWORD) {
  std::lock_guard<std::mutex> lock(g_pending_lock);
  for (int i = 0; i < kMaxPending; ++i)
    if (g_pending_used[i]) ::DeleteFileA(g_pending[i]);
  return FALSE;  // on to the handler that ends the program
}

class HeldSignals {
  std::lock_guard<std::mutex> lock_{g_pending_lock};
};

// Windows' rename() refuses to replace a file; this replaces it in one step.
int replace_file(const char* from, const char* to) {
  if (::MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
  return ::GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
}
int sync_file(int fd) { return ::_commit(fd); }

// A device (NUL, CON, a named pipe): what is not a file on a disk.
bool is_device(const std::string& path) {
  const HANDLE h = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const DWORD type = ::GetFileType(h);
  ::CloseHandle(h);
  return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

std::string name_problem(const std::string& path) { return windows_name_problem(path); }
#else
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void remove_pending_and_end(int sig) {
  for (int i = 0; i < kMaxPending; ++i)
    if (g_pending_used[i]) ::unlink(g_pending[i]);
  ::raise(sig);  // the handler was reset: ends the program once it returns
}

// Signals are held while the table changes, so the handler never sees a
// half-written entry and no temporary file exists unlisted.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kEndingSignals) sigaddset(&set, sig);
    ::sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~HeldSignals() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t old_;
};

int replace_file(const char* from, const char* to) {
  return ::rename(from, to) == 0 ? 0 : errno;
}
int sync_file(int fd) { return ::fsync(fd); }

// A device or a pipe: what is not a regular file.
bool is_device(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

std::string name_problem(const std::string&) { return ""; }
#endif

void list_pending(const std::string& path) {
  if (path.size() >= kMaxPendingPath) return;
  for (int i = 0; i < kMaxPending; ++i) {
    if (g_pending_used[i]) continue;
    std::memcpy(g_pending[i], path.c_str(), path.size() + 1);
    g_pending_used[i] = 1;
    return;
  }
}

void unlist_pending(const std::string& path) {
  HeldSignals held;
  for (int i = 0; i < kMaxPending; ++i)
    if (g_pending_used[i] && path == g_pending[i]) g_pending_used[i] = 0;
}
}  // namespace

#ifdef _WIN32
void remove_partial_files_on(std::initializer_list<int>) {
  static const bool watching = ::SetConsoleCtrlHandler(remove_pending_and_end, TRUE) != 0;
  (void)watching;
}
#else
// Only where the signal would end the program anyway: an ignored signal and
// a host's own handler stay as they are.
void remove_partial_files_on(std::initializer_list<int> signals) {
  for (int sig : signals) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
    struct sigaction sa {};
    sa.sa_handler = remove_pending_and_end;
    sa.sa_flags = SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    ::sigaction(sig, &sa, nullptr);
  }
}
#endif

void remove_written_file(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target = fs::canonical(path, ec);  // through every link
  if (!ec && fs::is_regular_file(target, ec)) fs::remove(target, ec);
}

AtomicFile::~AtomicFile() { abandon(); }

bool AtomicFile::open(const std::string& path, std::string& error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    error = write_error(path, EISDIR);
    return false;
  }
  if (const std::string why = name_problem(path); !why.empty()) {
    error = "cannot write " + path + ": " + why;
    return false;
  }
  path_ = path;
  if (is_device(path)) {
    // A device or a pipe is written in place: it cannot be replaced, and
    // holds no partial file to leave behind.
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
      error = write_error(path, errno);
      return false;
    }
    return true;
  }
  target_ = through_links(path);
  temp_path_ = temporary_beside(target_);
  int fd = -1;
  {
    HeldSignals held;
    fd = ::mkstemp(temp_path_.data());
    if (fd >= 0) list_pending(temp_path_);
  }
  if (fd < 0) {
    error = write_error(path, errno);
    temp_path_.clear();
    return false;
  }
#ifndef _WIN32
  ::fchmod(fd, 0644);
#endif
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    error = write_error(path, errno);
    ::close(fd);
    abandon();
    return false;
  }
  return true;
}

bool AtomicFile::commit(std::string& error) {
  if (!file_) {
    error = write_error(path_, EBADF);
    return false;
  }
  bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
  int err = errno;
  if (ok && !temp_path_.empty() && sync_file(::fileno(file_)) != 0) {
    ok = false;
    err = errno;
  }
  if (std::fclose(file_) != 0 && ok) {
    ok = false;
    err = errno;
  }
  file_ = nullptr;
  if (ok && !temp_path_.empty()) {
    if (const int e = replace_file(temp_path_.c_str(), target_.c_str())) {
      ok = false;
      err = e;
    }
  }
  if (!ok) {
    error = write_error(path_, err);
    if (!temp_path_.empty()) ::unlink(temp_path_.c_str());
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
    ::unlink(temp_path_.c_str());
    unlist_pending(temp_path_);
    temp_path_.clear();
  }
}

int write_failure(std::FILE* file) {
  std::clearerr(file);
  errno = 0;
  if (std::fputc('\n', file) != EOF && std::fflush(file) == 0) return EIO;
  return errno ? errno : EIO;
}

bool check_writable(const std::string& path, std::string& error) {
  AtomicFile probe;
  return probe.open(path, error);  // removed again as the probe goes
}

}  // namespace ml
