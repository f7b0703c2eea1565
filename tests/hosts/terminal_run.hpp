#pragma once
// The program run on a terminal of its own (a pseudo-terminal of `columns`
// columns) or through pipes: what it writes, as a person or a script sees it.
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

namespace ml::test {

struct TerminalRun {
  bool opened = false;  // false where no pseudo-terminal can be had (a bare chroot)
  int status = -1;
  std::string shown;  // standard output and standard error together
};

inline TerminalRun run_on_terminal(std::vector<std::string> args, unsigned short columns = 80) {
  TerminalRun r;
  int master = -1;
  winsize size{.ws_row = 40, .ws_col = columns, .ws_xpixel = 0, .ws_ypixel = 0};
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return r;
  r.opened = true;
  if (pid == 0) {
    std::vector<char*> argv;
    std::string binary = MOIRELIGHT_BINARY;
    argv.push_back(binary.data());
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    std::_Exit(127);
  }
  std::array<char, 4096> buf{};
  // The terminal reads as closed (EIO) once the program has ended.
  for (ssize_t n; (n = ::read(master, buf.data(), buf.size())) > 0;)
    r.shown.append(buf.data(), static_cast<std::size_t>(n));
  ::close(master);
  int w = 0;
  ::waitpid(pid, &w, 0);
  r.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
  return r;
}

}  // namespace ml::test
