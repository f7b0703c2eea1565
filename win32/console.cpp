#include "win32/console.hpp"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "win32/wide_text.hpp"

namespace ml {

namespace {

// More than a message box can show; --help is about 6 KB.
constexpr DWORD kMaxShownBytes = 32 * 1024;

HANDLE g_kept = INVALID_HANDLE_VALUE;  // where the output goes with no console
UINT g_console_cp = 0;                 // the console's code page, given back at exit

bool has_handle(DWORD which) {
  const HANDLE h = ::GetStdHandle(which);
  return h != nullptr && h != INVALID_HANDLE_VALUE;
}

bool is_console(DWORD which) {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(which), &mode) != 0;
}

void give_back_code_page() { ::SetConsoleOutputCP(g_console_cp); }

// A temporary file that goes when the program does, however it ends;
// descriptor `fd` and `stream` on it write there. A program started with no
// handles has streams on no descriptor, which freopen() will not take under
// every C library: the stream is given its descriptor back itself.
bool keep_in_file(int fd, std::FILE* stream) {
  if (g_kept == INVALID_HANDLE_VALUE) {
    wchar_t dir[MAX_PATH + 1], path[MAX_PATH + 1];
    if (!::GetTempPathW(MAX_PATH + 1, dir) || !::GetTempFileNameW(dir, L"mlt", 0, path))
      return false;
    g_kept = ::CreateFileW(path, GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                           nullptr);
    if (g_kept == INVALID_HANDLE_VALUE) return false;
  }
  HANDLE copy = nullptr;
  if (!::DuplicateHandle(::GetCurrentProcess(), g_kept, ::GetCurrentProcess(), &copy, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
    return false;
  const int kept_fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(copy), _O_BINARY);
  if (kept_fd < 0) {
    ::CloseHandle(copy);
    return false;
  }
  const bool kept = ::_dup2(kept_fd, fd) == 0;
  ::_close(kept_fd);
  if (!kept) return false;
  stream->_file = fd;
  stream->_flag |= _IOWRT;
  return true;
}

}  // namespace

void attach_console() {
  const bool out = has_handle(STD_OUTPUT_HANDLE), err = has_handle(STD_ERROR_HANDLE);
  if (!out || !err) {
    if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
      if (!out) std::freopen("CONOUT$", "w", stdout);
      if (!err) std::freopen("CONOUT$", "w", stderr);
    } else {
      if (!out) keep_in_file(1, stdout);
      if (!err) keep_in_file(2, stderr);
    }
  }
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
  if (is_console(STD_OUTPUT_HANDLE) || is_console(STD_ERROR_HANDLE) ||
      ::GetConsoleWindow() != nullptr) {
    g_console_cp = ::GetConsoleOutputCP();
    if (g_console_cp != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) std::atexit(give_back_code_page);
  }
}

int finish_console(int status) {
  if (g_kept == INVALID_HANDLE_VALUE) return status;
  std::fflush(stdout);
  std::fflush(stderr);
  std::string text(kMaxShownBytes, '\0');
  DWORD got = 0;
  ::SetFilePointer(g_kept, 0, nullptr, FILE_BEGIN);
  if (!::ReadFile(g_kept, text.data(), kMaxShownBytes, &got, nullptr)) got = 0;
  text.resize(got);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (!text.empty())
    ::MessageBoxW(nullptr, wide_text(text).c_str(), L"moirelight",
                  MB_OK | MB_SETFOREGROUND | (status ? MB_ICONERROR : MB_ICONINFORMATION));
  return status;
}

}  // namespace ml
