// For the Windows tests: starts a program as Explorer would, with no
// console and no standard handles, waits up to 20 seconds for a message box
// titled "moirelight", prints its text (UTF-8) and presses its OK button,
// then ends with the program's exit status.
//   message_box_reader PROGRAM [ARGUMENTS...]
// Status 125 when the program could not be started or showed no box.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL CALLBACK find_text(HWND child, LPARAM found) {
  wchar_t cls[32] = {};
  ::GetClassNameW(child, cls, 32);
  const int length = ::GetWindowTextLengthW(child);
  if (std::wstring(cls) != L"Static" || length == 0) return TRUE;
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(child, text.data(), static_cast<int>(text.size()))));
  *reinterpret_cast<std::wstring*>(found) = text;
  return FALSE;
}

void print_utf8(const std::wstring& text) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), n,
                        nullptr, nullptr);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

int main() {
  // No console for the program to attach to, as under Explorer; standard
  // output stays where the test reads it.
  ::FreeConsole();
  // The command line after this program's own name, as it was given.
  const wchar_t* line = ::GetCommandLineW();
  bool quoted = false;
  for (; *line && (quoted || (*line != L' ' && *line != L'\t')); ++line)
    if (*line == L'"') quoted = !quoted;
  while (*line == L' ' || *line == L'\t') ++line;
  std::wstring command(line);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;  // and every one of them null
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS,
                        nullptr, nullptr, &start, &process)) {
    std::fprintf(stderr, "message_box_reader: cannot start the program (error %lu)\n",
                 ::GetLastError());
    return 125;
  }
  for (int tries = 0; tries < 200; ++tries) {
    if (const HWND box = ::FindWindowW(L"#32770", L"moirelight")) {
      std::wstring text;
      ::EnumChildWindows(box, find_text, reinterpret_cast<LPARAM>(&text));
      print_utf8(text);
      ::PostMessageW(box, WM_COMMAND, IDOK, 0);
      DWORD status = 125;
      if (::WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(process.hProcess, &status);
      return static_cast<int>(status);
    }
    if (::WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0) break;
  }
  DWORD status = 0;
  ::GetExitCodeProcess(process.hProcess, &status);
  std::fprintf(stderr, "message_box_reader: no message box came (status %lu)\n", status);
  ::TerminateProcess(process.hProcess, 125);
  return 125;
}
