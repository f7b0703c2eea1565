/*
 * Tries SDL's Wayland video in a forked child and turns the child's fate into a yes or a reason.
 * The child reports through its exit status, plus SDL's error text in a pipe; the parent polls for
 * its end and reads the pipe only afterwards.
 */
#include "sdl/wayland_probe.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace ml {

namespace {

constexpr int kAnswerMs = 5000;  // a compositor that hangs counts as none
constexpr int kStepMs = 5;

// In the child: 0 when a window opened, else 1, SDL's reason in `report`.
[[noreturn]] void probe(int report) {
  const int null = ::open("/dev/null", O_WRONLY);
  if (null >= 0) ::dup2(null, STDERR_FILENO);  // SDL's own chatter, or a crash's
  // Set in the child alone; the parent's environment keeps its own choice of driver.
  SDL_setenv("SDL_VIDEODRIVER", "wayland", 1);
  bool ok = SDL_Init(SDL_INIT_VIDEO) == 0;
  if (ok) {
    SDL_Window* window = SDL_CreateWindow("moirelight", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 64, 48, SDL_WINDOW_HIDDEN);
    ok = window != nullptr;
    if (window) SDL_DestroyWindow(window);
  }
  if (!ok) {
    const char* error = SDL_GetError();
    if (::write(report, error, std::strlen(error)) < 0) {
      // Nothing more to say.
    }
  }
  ::_exit(ok ? 0 : 1);
}

}  // namespace

bool wayland_serves(std::string& why) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) {
    why = "no pipe to ask it through";
    return false;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    // probe() ends the process, so the child cannot run on into the parent's code below.
    probe(pipe_fds[1]);
  }
  ::close(pipe_fds[1]);
  if (child < 0) {
    ::close(pipe_fds[0]);
    why = "no process to ask it in";
    return false;
  }
  int status = 0;
  pid_t done = 0;
  // WNOHANG gives 0 while the child still runs; 5000 ms in steps of 5 makes at most 1000 polls.
  for (int waited = 0; waited < kAnswerMs && (done = ::waitpid(child, &status, WNOHANG)) == 0;
       waited += kStepMs)
    ::usleep(kStepMs * 1000);
  if (done == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    ::close(pipe_fds[0]);
    why = "it did not answer";
    return false;
  }
  char reason[256] = {};
  // The parent has closed its own write end, so a child that wrote nothing gives end of file here
  // instead of a read that blocks.
  const ssize_t n = ::read(pipe_fds[0], reason, sizeof reason - 1);
  ::close(pipe_fds[0]);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  if (WIFSIGNALED(status)) {
    why = std::string("it ended by ") + strsignal(WTERMSIG(status));
  } else {
    why = "it failed: " + std::string(reason, n > 0 ? static_cast<std::size_t>(n) : 0);
  }
  return false;
}

}  // namespace ml
