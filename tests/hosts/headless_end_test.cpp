// Scripted runs that could never end: refused at the start without keys or
// a tick limit, and ended where their keys run out on a screen that reads
// none; and the progress a long run shows on a terminal, and only there.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "headless/progress.hpp"
#include "terminal_run.hpp"

namespace ml {
namespace {

namespace fs = std::filesystem;

struct Piped {
  int status = -1;
  std::string err;
};

// The program with standard error through a pipe, standard output dropped.
Piped run_piped(const std::string& args) {
  Piped r;
  const std::string cmd = std::string(MOIRELIGHT_BINARY) + " " + args + " 2>&1 >/dev/null";
  std::FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) r.err.append(buf.data(), n);
  const int w = ::pclose(p);
  r.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
  return r;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Dir {
  fs::path path = fs::temp_directory_path() / ("headless-end-" + std::to_string(::getpid()));
  Dir() {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Dir() { fs::remove_all(path); }
  std::string operator/(const char* name) const { return (path / name).string(); }
};

TEST(HeadlessEnd, ARunWithNeitherTicksNorKeysIsRefused) {
  Dir dir;
  for (const char* keys : {"", "--keys ''", "--keys '  '"}) {
    const Piped r = run_piped(std::string("--headless ") + keys + " --screenshot " + dir / "s.png" +
                              " --record " + dir / "r.gif");
    EXPECT_EQ(r.status, 2) << keys;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("--ticks"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_empty(dir.path)) << keys;
  }
}

// Where the keys run out on the title, a pattern or auto design, the run
// ends with what --ticks at that tick gives, and says so; where they run
// out at a read that waits, it ends there in silence, as it always has.
TEST(HeadlessEnd, KeysThatRunOutWhereNoneIsReadEndTheRunThere) {
  Dir dir;
  const struct {
    const char* keys;
    unsigned ended_after;  // 0: at a read that waits
  } cases[] = {
      {"Enter", 1},                   // into auto design at once
      {"@3 Esc @9 Enter", 9},         // Esc on the title: it goes on sparkling
      {"@2 Enter @40 F", 40},         // a pattern
      {"@2 Enter @30 F1 Enter", 30},  // back from the options into auto design
      {"@2 Enter @30 F1", 0},         // the options wait for Enter
  };
  for (const auto& c : cases) {
    const std::string outputs = " --seed 5 --trace " + dir / "a.txt" + " --record " + dir / "a.gif";
    const Piped open_ended = run_piped(std::string("--headless --keys '") + c.keys + "'" + outputs);
    EXPECT_EQ(open_ended.status, 0) << c.keys << ": " << open_ended.err;
    if (c.ended_after == 0) {
      EXPECT_EQ(open_ended.err, "") << c.keys;
      continue;
    }
    const std::string tick = std::to_string(c.ended_after);
    EXPECT_EQ(open_ended.err, "moirelight: the keys ran out after tick " + tick +
                                  ", on a screen that waits for none; the run ends there, as "
                                  "--ticks " + tick + " would end it\n");
    const std::string trace = read_file(dir / "a.txt"), gif = read_file(dir / "a.gif");
    const std::string limited = " --seed 5 --ticks " + tick + " --trace " + dir / "a.txt" +
                                " --record " + dir / "a.gif";
    EXPECT_EQ(run_piped(std::string("--headless --keys '") + c.keys + "'" + limited).status, 0);
    EXPECT_EQ(trace, read_file(dir / "a.txt")) << c.keys;
    EXPECT_EQ(gif, read_file(dir / "a.gif")) << c.keys;
  }
}

TEST(HeadlessEnd, ProgressSaysTheTickOfHowManyAndTheTimeLeft) {
  EXPECT_EQ(HeadlessProgress::text(1000, 4000, 2'000'000'000), "tick 1000 of 4000, 6 s left");
  EXPECT_EQ(HeadlessProgress::text(4000, 4000, 9'000'000'000), "tick 4000 of 4000, 0 s left");
  EXPECT_EQ(HeadlessProgress::text(1000, std::nullopt, 2'000'000'000), "tick 1000");

  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = ::open_memstream(&buffer, &size);
  int64_t now = 0;
  HeadlessProgress progress(out, 100'000, [&now] { return now; });
  for (uint32_t t = 1; t <= 512; ++t) progress.ticked(t);  // within the quiet start
  now = HeadlessProgress::kQuietNs;
  progress.ticked(25'088);
  progress.ticked(25'089);  // between looks at the clock
  now += HeadlessProgress::kEveryNs;
  progress.ticked(25'600);
  progress.finish();
  std::fclose(out);
  const std::string written(buffer, size);
  std::free(buffer);
  const std::string first = "moirelight: tick 25088 of 100000, 2 s left";
  const std::string second = "moirelight: tick 25600 of 100000, 3 s left";
  EXPECT_EQ(written, "\r" + first + "\r" + second + "\r" + std::string(second.size(), ' ') + "\r");
}

// A run of a second or so: on a terminal it shows how far it is; through
// a pipe it says nothing.
TEST(HeadlessEnd, ALongRunShowsProgressOnATerminalOnly) {
  const char* long_run = "--headless --seed 2 --keys '@2 Enter @3 F' --ticks 200000";
  const Piped piped = run_piped(long_run);
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.err, "");
  const test::TerminalRun shown =
      test::run_on_terminal({"--headless", "--seed", "2", "--keys", "@2 Enter @3 F", "--ticks", "200000"});
  if (!shown.opened) GTEST_SKIP() << "no pseudo-terminal here";
  EXPECT_EQ(shown.status, 0);
  EXPECT_NE(shown.shown.find("moirelight: tick "), std::string::npos) << shown.shown;
  EXPECT_NE(shown.shown.find(" of 200000, "), std::string::npos) << shown.shown;
  EXPECT_TRUE(shown.shown.ends_with("\r")) << "the line is cleared at the end";
}

}  // namespace
}  // namespace ml
