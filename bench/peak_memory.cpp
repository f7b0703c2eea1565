/*
 * Spawns the measuring helper with the program as its argument, and reads the number it prints
 * through a pipe.
 */
#include "bench/peak_memory.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/engine_runs.hpp"

extern char** environ;

namespace ml::bench {

long headless_peak_kb(uint32_t ticks) {
  const std::string seed = std::to_string(kSeed), count = std::to_string(ticks);
  const std::string keys(kAutoScript);
  const char* run[] = {MOIRELIGHT_PEAK_RSS, MOIRELIGHT_BINARY, "--headless", "--seed",
                       seed.c_str(), "--keys", keys.c_str(), "--ticks", count.c_str(),
                       nullptr};
  const char* version[] = {MOIRELIGHT_PEAK_RSS, MOIRELIGHT_BINARY, "--version", nullptr};
  const char** argv = ticks > 0 ? run : version;
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the pipe's write end; it has no use for the read end.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, MOIRELIGHT_PEAK_RSS, &actions, nullptr,
                                  const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Our copy of the write end must go before reading, or read would never see the end of the
  // output and the loop would hang.
  close(out[1]);
  std::string text;
  char buffer[64];
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  if (spawned != 0) return -1;
  int status = 0;
  // The helper passes on the program's exit status, so a failed run gives -1 even when a number
  // was printed.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return std::strtol(text.c_str(), nullptr, 10);
}

}  // namespace ml::bench
