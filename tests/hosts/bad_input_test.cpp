// Bad input to the program as a process: every option with missing,
// malformed, negative, huge and out-of-range values, unknown options, bad
// key scripts; output files that cannot be written; runs ended by a signal.
// Usage errors exit with 2, output failures with 1, each with one line on
// standard error naming the problem, and no output file is left half made.
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;  // exit status, or -1
  int signal = 0;   // the signal that ended it, or 0
  std::string out;
  std::string err;
};

struct Child {
  pid_t pid = -1;
  int out_fd = -1;
  int err_fd = -1;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Starts the program with `args` and `env` added to the environment.
// `max_file_bytes` caps what it may write (a runaway trace cannot fill the
// disk); signals start at their defaults.
Child start(const std::vector<std::string>& args, rlim_t max_file_bytes = RLIM_INFINITY,
            const Environment& env = {}) {
  int out[2], err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::close(out[0]);
    ::close(err[0]);
    if (max_file_bytes != RLIM_INFINITY) {
      const rlimit limit{max_file_bytes, max_file_bytes};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      std::signal(SIGXFSZ, SIG_IGN);  // a write past the cap fails instead
    }
    // No run here may reach a display or a screensaver daemon's window.
    ::unsetenv("DISPLAY");
    ::unsetenv("XSCREENSAVER_WINDOW");
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    std::vector<char*> argv;
    std::string binary = MOIRELIGHT_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    std::_Exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  return {pid, out[0], err[0]};
}

Outcome finish(Child c) {
  Outcome o;
  pollfd fds[2] = {{c.out_fd, POLLIN, 0}, {c.err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&o.out, &o.err};
  int open_fds = 2;
  char buf[4096];
  while (open_fds > 0 && ::poll(fds, 2, -1) >= 0) {
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, static_cast<std::size_t>(n));
      } else {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open_fds;
      }
    }
  }
  int w = 0;
  ::waitpid(c.pid, &w, 0);
  if (WIFEXITED(w)) o.status = WEXITSTATUS(w);
  if (WIFSIGNALED(w)) o.signal = WTERMSIG(w);
  return o;
}

Outcome run(const std::vector<std::string>& args, const Environment& env = {}) {
  return finish(start(args, RLIM_INFINITY, env));
}

std::size_t lines(const std::string& s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')); }

struct TempDir {
  fs::path path;
  TempDir() {
    std::string t = (fs::temp_directory_path() / "moirelight-bad-XXXXXX").string();
    path = ::mkdtemp(t.data()) ? t : "";
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(path)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  }
};

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Mounts made by a test stay in a mount namespace of this process's own and
// vanish with it, whatever happens. Empty when mounting is not permitted.
std::string mounts_unavailable() {
  static const std::string reason = [] {
    if (::unshare(CLONE_NEWNS) != 0)
      return std::string("no mount namespace of our own: ") + std::strerror(errno);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return std::string("mounts cannot be made private: ") + std::strerror(errno);
    return std::string();
  }();
  return reason;
}

bool mount_tmpfs(const fs::path& dir, unsigned long flags, const char* options) {
  return ::mount("tmpfs", dir.c_str(), "tmpfs", flags, options) == 0;
}

// Fills a small file system to its last byte.
void fill(const fs::path& dir) {
  std::FILE* f = std::fopen((dir / "filler").c_str(), "wb");
  if (!f) return;
  static const char block[4096] = {};
  while (std::fwrite(block, 1, sizeof block, f) == sizeof block) {
  }
  while (std::fwrite(block, 1, 1, f) == 1 && std::fflush(f) == 0) {
  }
  std::fclose(f);
}

// ---- usage errors -----------------------------------------------------------

bool mentions(const std::vector<std::string>& args, const std::string& option) {
  return std::any_of(args.begin(), args.end(),
                     [&](const std::string& a) { return a.rfind(option, 0) == 0; });
}

// Both outputs are asked for too, so the check that nothing is written
// covers every case.
std::vector<std::string> with_outputs(const TempDir& dir, const std::vector<std::string>& args) {
  std::vector<std::string> all = {"--headless"};
  if (!mentions(args, "--trace")) all.insert(all.end(), {"--trace", (dir.path / "t.txt").string()});
  if (!mentions(args, "--screenshot"))
    all.insert(all.end(), {"--screenshot", (dir.path / "s.png").string()});
  if (!mentions(args, "--ticks")) all.insert(all.end(), {"--ticks", "5"});
  for (std::string a : args) {
    // "@DIR" stands for the run's directory.
    if (a.rfind("@DIR", 0) == 0) a = dir.path.string() + a.substr(4);
    all.push_back(std::move(a));
  }
  return all;
}

TEST(BadInput, UsageErrorsExitWith2AndAOneLineMessageAndWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  const std::vector<Case> cases = {
      // missing values
      {{"--seed"}, "--seed"},
      {{"--seed="}, "--seed"},
      {{"--ticks"}, "--ticks"},
      {{"--fps"}, "--fps"},
      {{"--keys"}, "--keys"},
      {{"--trace"}, "--trace"},
      {{"--screenshot"}, "--screenshot"},
      {{"--shots"}, "--shots"},
      {{"--screenshot", ""}, "--screenshot"},
      {{"--screenshot", "x.jpg"}, "--screenshot: x.jpg: writes a PNG; the name must end in .png"},
      {{"--screenshot", "@DIR/x.PNG.gif"}, "--screenshot"},
      {{"--screenshot", "@DIR/x.JPEG"}, "--screenshot"},
      // malformed
      {{"--seed", "12abc"}, "--seed"},
      {{"--seed", "1.5"}, "--seed"},
      {{"--seed", ""}, "--seed"},
      {{"--ticks", "1e3"}, "--ticks"},
      {{"--ticks", "12x"}, "--ticks"},
      {{"--fps", "abc"}, "--fps"},
      {{"--fps", "nan"}, "--fps"},
      {{"--fps", "1,5"}, "--fps"},
      // negative
      {{"--ticks", "-1"}, "--ticks"},
      {{"--fps", "-0.5"}, "--fps"},
      // Slower than a tick a second, a run's recording outgrows any bound.
      {{"--fps", "1e-20"}, "--fps"},
      {{"--fps", "1e-6"}, "--fps"},
      {{"--fps", "0.999"}, "--fps"},
      {{"--fps", "0.001", "--record", "@DIR/r.gif"}, "--fps"},
      // huge and out of range
      {{"--seed", "99999999999999999999999"}, "--seed"},
      {{"--ticks", "4294967296"}, "--ticks"},
      {{"--ticks", "99999999999999999999999"}, "--ticks"},
      {{"--fps", "1e309"}, "--fps"},
      {{"--fps", "inf"}, "--fps"},
      {{"--fps", "10000.5"}, "--fps"},
      {{"--shots", "/no/such/directory"}, "--shots"},
      {{"--shots", "/dev/null"}, "--shots: cannot write /dev/null: Not a directory"},
      // No file can be made there, whatever the permission bits say to root.
      {{"--shots", "/proc"}, "--shots: cannot write /proc:"},
      {{"--record"}, "--record"},
      {{"--record", ""}, "--record"},
      {{"--record-fps"}, "--record-fps"},
      {{"--record-fps", "0"}, "--record-fps"},
      {{"--record-fps", "-1"}, "--record-fps"},
      {{"--record-fps", "2.5"}, "--record-fps"},
      {{"--record-fps", "51"}, "--record-fps"},
      {{"--record-fps", "99999999999999999999"}, "--record-fps"},
      {{"--record", "@DIR/r.gif", "--fps", "0"}, "--fps"},
      {{"--window-id"}, "--window-id"},
      {{"--root"}, "--headless"},
      // the window's own, which a headless run has not
      {{"--scale"}, "--scale"},
      {{"--scale", "0"}, "--scale"},
      {{"--scale", "17"}, "--scale"},
      {{"--scale", "2x"}, "--scale"},
      {{"--scale", "2"}, "--headless"},
      {{"--fullscreen"}, "--headless"},
      {{"--scaling"}, "--scaling"},
      {{"--scaling", "Sharp"}, "--scaling"},
      {{"--scaling", "smooth"}, "--scaling"},
      {{"--scaling", "sharp"}, "--headless"},
      {{"--screensaver=x"}, "--screensaver"},
      // twice
      {{"--seed", "1", "--seed", "2"}, "--seed"},
      // unknown
      {{"--frobnicate=1"}, "--frobnicate"},
      {{"--Seed", "3"}, "--Seed"},
      {{"-s", "1"}, "-s"},
      {{"stray"}, "stray"},
      // key scripts: bad tokens, ticks, raw codes, bytes outside ASCII
      {{"--keys", "F13"}, "F13"},
      {{"--keys", "Enterx"}, "Enterx"},
      {{"--keys", "@-1"}, "@-1"},
      {{"--keys", "@1.5"}, "@1.5"},
      {{"--keys", "@+3"}, "@+3"},
      {{"--keys", "@@"}, "@@"},
      {{"--keys", "@4294967296"}, "@4294967296"},
      {{"--keys", "@99999999999999999999"}, "@99999999999999999999"},
      {{"--keys", "a @10 b @9 c"}, "@9"},
      {{"--keys", "@7 a @7 b @6"}, "@6"},
      {{"--keys", "#-1"}, "#-1"},
      {{"--keys", "##"}, "##"},
      {{"--keys", "#1000000000000000000000"}, "#1000000000000000000000"},
      {{"--keys", "\x01"}, "'\\x01'"},
      {{"--keys", "a\x1b[2J"}, "'a\\x1b[2J'"},
      {{"--keys", "\xc3\xa9"}, "'\\xc3\\xa9'"},
      // two outputs, one file (a screenshot named as a recording is refused
      // for its name before it could clash)
      {{"--record", "@DIR/both.webp", "--screenshot", "@DIR/both.webp"}, "must end in .png"},
      {{"--trace", "@DIR/both.png", "--screenshot", "@DIR/both.png"},
       "--trace and --screenshot: both name"},
      {{"--trace", "@DIR/t.txt", "--screenshot", "@DIR/no/../t.txt"}, "are one file"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::vector<std::string> args = with_outputs(dir, c.args);
    const Outcome o = run(args);
    std::string shown;
    for (const std::string& a : c.args) shown += "'" + a + "' ";
    EXPECT_EQ(o.status, 2) << shown << o.err;
    EXPECT_EQ(lines(o.err), 1u) << shown << o.err;
    EXPECT_NE(o.err.find(c.named), std::string::npos) << shown << o.err;
    // In the program's words, not the option library's.
    for (const char* raw : {"At Most", "required", "Could not convert", "not expected",
                            "not in range", "not in {", "INT", "Directory does not exist"})
      EXPECT_EQ(o.err.find(raw), std::string::npos) << shown << o.err;
    EXPECT_EQ(o.out, "") << shown;
    EXPECT_TRUE(dir.entries().empty()) << shown;
  }
}

// Options of the window and the screensaver modes, and those they do not
// take together, refused before anything opens (no display is reachable
// from these runs).
TEST(BadInput, BadWindowIdsExitWith2AndAOneLineMessage) {
  struct Case {
    std::vector<std::string> args;
    Environment env;
    std::string named;
  };
  const std::vector<Case> cases = {
      {{"--window-id", "zz"}, {}, "--window-id"},
      {{"--window-id", "0"}, {}, "--window-id"},
      {{"--window-id", "0x"}, {}, "--window-id"},
      {{"--window-id", "-5"}, {}, "--window-id"},
      {{"--window-id", "0x100000000"}, {}, "--window-id"},
      {{"--window-id", ""}, {}, "--window-id"},
      {{"-window-id=12abc"}, {}, "--window-id"},
      {{"--root"}, {{"XSCREENSAVER_WINDOW", "zz"}}, "XSCREENSAVER_WINDOW"},
      {{"--root", "--scale", "2"}, {}, "--scale"},
      {{"--screensaver", "--fullscreen"}, {}, "--fullscreen"},
      {{"--fullscreen"}, {{"XSCREENSAVER_WINDOW", "0x1e00007"}}, "--fullscreen"},
  };
  for (const Case& c : cases) {
    const Outcome o = run(c.args, c.env);
    EXPECT_EQ(o.status, 2) << c.args[0] << ": " << o.err;
    EXPECT_EQ(lines(o.err), 1u) << c.args[0] << ": " << o.err;
    EXPECT_NE(o.err.find(c.named), std::string::npos) << c.args[0] << ": " << o.err;
  }
}

TEST(BadInput, EdgeValuesAreAccepted) {
  const std::vector<std::vector<std::string>> cases = {
      {"--seed", "0"},
      {"--seed", "65535"},
      {"--ticks", "1"},
      {"--fps", "0"},
      {"--fps", "1"},
      {"--fps", "10000"},
      {"--record-fps", "1", "--record", "@DIR/r.gif"},
      {"--record-fps", "50", "--record", "@DIR/r.gif"},
      {"--keys", ""},
      {"--keys", " \t\n "},
      {"--keys", "@ # #0 #255 @1 @1 enter ESC pgdn"},
      // runs to the program's own end long before the last tick
      {"--ticks", "4294967295", "--keys", "Enter @3 Esc Y Y"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const Outcome o = run(with_outputs(dir, c));
    EXPECT_EQ(o.status, 0) << c[0] << " " << c[1] << ": " << o.err;
    EXPECT_EQ(o.err, "") << c[0] << " " << c[1];
    std::vector<std::string> made = {"s.png", "t.txt"};
    if (mentions(c, "--record")) made.insert(made.begin(), "r.gif");
    EXPECT_EQ(dir.entries(), made) << c[0] << " " << c[1];
  }
}

// Options a run has no use for are told, one line each, and the run goes
// on; those it uses pass in silence.
TEST(BadInput, OptionsARunCannotUseGetAOneLineWarning) {
  struct Case {
    std::vector<std::string> args;
    std::string warning;  // empty: none
  };
  const std::vector<Case> cases = {
      {{"--headless", "--shots", "@DIR"}, "--shots: a headless run has no Print Screen"},
      {{"--headless", "--record-format", "webp"}, "--record-format: a headless run has no Ctrl+F7"},
      {{"--headless", "--record", "@DIR/r.gif", "--record-effort", "3"}, "--record-effort: only"},
      {{"--headless", "--record", "@DIR/r.mp4", "--record-effort", "3"}, "--record-effort: only"},
      {{"--headless", "--record", "@DIR/r.gif", "--record-crf", "9"}, "--record-crf: only MP4"},
      {{"--headless", "--record", "@DIR/r.webp", "--record-crf", "9"}, "--record-crf: only MP4"},
      {{"--headless", "--record", "@DIR/r.webp", "--record-scale", "1"}, "--record-scale: only"},
      {{"--headless", "--record-fps", "20"}, "--record-fps: this run records nothing"},
      // A window's Ctrl+F7 records GIF unless --record-format says otherwise.
      {{"--record-effort", "3"}, "--record-effort: only WebP uses it, and this run records gif"},
      {{"--headless", "--record", "@DIR/r.webp", "--record-effort", "3"}, ""},
      {{"--headless", "--record", "@DIR/r.webm", "--record-crf", "9", "--record-scale", "1"}, ""},
      {{"--record-format", "webp", "--record-effort", "3"}, ""},
      {{"--record-format", "mp4", "--record-crf", "9"}, ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::vector<std::string> args = {"--ticks", "2"};
    std::string shown;
    for (std::string a : c.args) {
      shown += a + " ";
      if (a.rfind("@DIR", 0) == 0) a = dir.path.string() + a.substr(4);
      args.push_back(a);
    }
    const Outcome o = run(args);
    const std::string first = o.err.substr(0, o.err.find('\n'));
    if (c.warning.empty()) {
      EXPECT_EQ(first.find("ignored"), std::string::npos) << shown << o.err;
      continue;
    }
    EXPECT_EQ(first.rfind("moirelight: " + c.warning, 0), 0u) << shown << o.err;
    EXPECT_EQ(first.substr(first.size() - 9), "; ignored") << shown << o.err;
    if (c.args.front() == "--headless") {
      EXPECT_EQ(o.status, 0) << shown << o.err;
      EXPECT_EQ(lines(o.err), 1u) << shown << o.err;
    }
  }
}

// ---- outputs that cannot be written -----------------------------------------

struct Place {
  const char* name;
  // Prepares `dir` and returns the file to write there, or "" to skip with
  // `skip` saying why.
  std::string (*prepare)(const fs::path& dir, std::string& skip);
};

std::string through_a_file(const fs::path& dir, std::string&) {
  std::ofstream(dir / "plain") << "x";
  return (dir / "plain" / "out").string();
}
std::string name_too_long(const fs::path& dir, std::string&) {
  return (dir / std::string(300, 'n')).string();
}
std::string read_only_mount(const fs::path& dir, std::string& skip) {
  skip = mounts_unavailable();
  if (!skip.empty()) return "";
  if (!mount_tmpfs(dir, MS_RDONLY, "size=64k")) {
    skip = std::string("cannot mount a read-only tmpfs: ") + std::strerror(errno);
    return "";
  }
  return (dir / "out").string();
}
std::string full_disk(const fs::path& dir, std::string& skip) {
  skip = mounts_unavailable();
  if (!skip.empty()) return "";
  if (!mount_tmpfs(dir, 0, "size=64k")) {
    skip = std::string("cannot mount a small tmpfs: ") + std::strerror(errno);
    return "";
  }
  fill(dir);
  return (dir / "out").string();
}

TEST(BadInput, UnwritableOutputsExitWith1NameTheFileAndLeaveNothing) {
  const Place places[] = {
      {"through a regular file", through_a_file},
      {"with a name too long", name_too_long},
      {"on a read-only file system", read_only_mount},
      {"on a full disk", full_disk},
  };
  std::vector<std::string> skipped;
  // A recording is refused before the run like the others; on a full disk
  // it keeps every whole frame instead (its own tests).
  for (const std::string option : {"--trace", "--screenshot", "--record"}) {
    for (const Place& place : places) {
      if (option == "--record" && place.prepare == full_disk) continue;
      TempDir dir;
      std::string skip;
      const std::string target = place.prepare(dir.path, skip);
      if (target.empty()) {
        skipped.push_back(std::string(place.name) + ": " + skip);
        continue;
      }
      const std::vector<std::string> before = dir.entries();
      // Long enough for the trace to overflow the small disk.
      const Outcome o = run({"--headless", "--seed", "3", "--keys", "Enter", "--ticks", "3000",
                             option, target});
      EXPECT_EQ(o.status, 1) << option << " " << place.name << ": " << o.err;
      EXPECT_EQ(lines(o.err), 1u) << option << " " << place.name << ": " << o.err;
      EXPECT_NE(o.err.find(target), std::string::npos) << option << " " << place.name;
      EXPECT_EQ(dir.entries(), before) << option << " " << place.name;
      ::umount2(dir.path.c_str(), MNT_DETACH);
    }
  }
  if (!skipped.empty()) {
    std::string why;
    for (const std::string& s : skipped) why += "\n  " + s;
    GTEST_SKIP() << "not run (once for each output):" << why;
  }
}

// A recording whose first picture does not fit, on a full disk or past a
// cap on file sizes, leaves no file: a file that plays nothing is no
// recording. (Once a picture is in, the file keeps every whole one: the
// recorders' own tests.)
TEST(BadInput, ARecordingThatNeverHeldAPictureLeavesNoFile) {
  std::string skip;
  for (const char* ext : {"gif", "webp", "webm", "mp4"}) {
    // 1 byte: not even the file's start fits; 4 KB: its start does, a
    // first picture (an MP4's first fragment) does not.
    for (const rlim_t cap : {rlim_t{1}, rlim_t{4096}, RLIM_INFINITY}) {
      TempDir dir;
      std::string target = (dir.path / "r.").string() + ext;
      if (cap == RLIM_INFINITY) {
        target = full_disk(dir.path, skip);
        if (target.empty()) continue;
        target += std::string(".") + ext;
      }
      const Outcome o = finish(start({"--headless", "--seed", "3", "--keys", "Enter", "--ticks",
                                      "300", "--record", target},
                                     cap));
      const std::string what = std::string(ext) + ", cap " + std::to_string(cap);
      EXPECT_EQ(o.status, 1) << what << ": " << o.err;
      EXPECT_EQ(lines(o.err), 1u) << what << ": " << o.err;
      EXPECT_NE(o.err.find("cannot write " + target), std::string::npos) << what << ": " << o.err;
      EXPECT_FALSE(fs::exists(target)) << what;
      ::umount2(dir.path.c_str(), MNT_DETACH);
    }
  }
  // A device is written in place and never removed, though nothing fits:
  // a node of our own like /dev/full, where making one is allowed.
  TempDir dir;
  const fs::path device = dir.path / "full.gif";
  if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0) {
    const Outcome o = run({"--headless", "--ticks", "30", "--record", device.string()});
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_TRUE(fs::is_character_file(device));
  }
  if (!skip.empty()) GTEST_SKIP() << "not run on a full disk: " << skip;
}

// A --shots folder that cannot take a picture is refused at the start, not
// at the first Print Screen.
TEST(BadInput, AShotsFolderThatCannotBeWrittenIsRefusedAtTheStart) {
  TempDir dir;
  std::string skip;
  if (read_only_mount(dir.path, skip).empty()) GTEST_SKIP() << skip;
  const Outcome o = run({"--shots", dir.path.string()});
  ::umount2(dir.path.c_str(), MNT_DETACH);
  EXPECT_EQ(o.status, 2) << o.err;
  EXPECT_NE(o.err.find("--shots: cannot write " + dir.path.string() + ": Read-only file system"),
            std::string::npos)
      << o.err;
}

// Whatever writes a file, its failures read alike: "cannot write FILE: "
// and the system's words for the cause.
TEST(BadInput, FilesThatCannotBeWrittenAreToldInOneStyle) {
  TempDir dir;
  const std::string gif_dir = (dir.path / "d.gif").string();
  const std::string png_dir = (dir.path / "d.png").string();
  fs::create_directory(gif_dir);
  fs::create_directory(png_dir);
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--trace", gif_dir}, "cannot write " + gif_dir + ": Is a directory\n"},
      {{"--screenshot", png_dir}, "cannot write " + png_dir + ": Is a directory\n"},
      {{"--record", gif_dir}, "cannot write " + gif_dir + ": Is a directory\n"},
      {{"--trace", "/dev/full"}, "cannot write /dev/full: No space left on device\n"},
      {{"--screenshot", "/dev/full"}, "cannot write /dev/full: No space left on device\n"},
      {{"--play", gif_dir}, "--play: cannot read " + gif_dir + ": Is a directory (see --help)\n"},
  };
  for (const auto& [options, said] : cases) {
    std::vector<std::string> args = {"--headless", "--ticks", "20"};
    args.insert(args.end(), options.begin(), options.end());
    const Outcome o = run(args);
    EXPECT_NE(o.status, 0) << o.err;
    EXPECT_EQ(o.err.substr(std::min(o.err.size(), o.err.find(": ") + 2)), said) << o.err;
  }
}

// Every legal name is written as named, however long (a temporary name made
// from it would not be), and a symbolic link stays a link to the file that
// is written, as a recording written in place leaves it.
TEST(BadInput, LongNamesAndLinksAreWrittenAsNamed) {
  for (const std::string option : {"--trace", "--screenshot", "--record"}) {
    const std::string ext = option == "--record" ? ".gif" : ".out";
    for (const std::size_t length : {std::size_t{241}, std::size_t{255}}) {
      TempDir dir;
      const fs::path target = dir.path / (std::string(length - ext.size(), 'n') + ext);
      const Outcome o = run({"--headless", "--seed", "3", "--ticks", "20", option, target});
      EXPECT_EQ(o.status, 0) << option << " " << length << ": " << o.err;
      EXPECT_EQ(dir.entries(), std::vector<std::string>{target.filename().string()})
          << option << " " << length;
    }
    TempDir dir;
    const fs::path real = dir.path / ("real" + ext), link = dir.path / ("link" + ext);
    std::ofstream(real) << "old";
    fs::create_symlink(real.filename(), link);
    const Outcome o = run({"--headless", "--seed", "3", "--ticks", "20", option, link});
    EXPECT_EQ(o.status, 0) << option << ": " << o.err;
    EXPECT_TRUE(fs::is_symlink(link)) << option;
    EXPECT_GT(fs::file_size(real), 3u) << option;
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"link" + ext, "real" + ext})) << option;
  }
}

// ---- runs ended by a signal ---------------------------------------------------

bool wait_for(const fs::path& dir, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_regular_file() && e.file_size() > 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

TEST(BadInput, ASignalWhileTheTraceIsWrittenLeavesNoFile) {
  for (int sig : {SIGINT, SIGTERM}) {
    TempDir dir;
    // The trace grows by megabytes a second; the cap keeps it small.
    Child c = start({"--headless", "--seed", "3", "--keys", "Enter", "--ticks", "4000000000",
                     "--trace", (dir.path / "t.txt").string()},
                    8u << 20);
    const bool writing = wait_for(dir.path, std::chrono::seconds(20));
    ::kill(c.pid, sig);
    const Outcome o = finish(c);
    ASSERT_TRUE(writing) << "the trace never appeared";
    EXPECT_EQ(o.signal, sig) << o.err;
    EXPECT_TRUE(dir.entries().empty()) << strsignal(sig) << ": " << dir.entries().front();
  }
}

// The screenshot is written as the run ends: signals sent at spread-out
// moments around then find the file either whole or not there at all.
TEST(BadInput, ASignalAroundTheScreenshotLeavesTheWholeFileOrNone) {
  TempDir dir;
  const std::vector<std::string> base = {"--headless", "--seed", "3", "--keys", "Enter",
                                         "--ticks", "600", "--screenshot"};
  std::vector<std::string> args = base;
  args.push_back((dir.path / "whole.png").string());
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(run(args).status, 0);
  const auto run_time = std::chrono::steady_clock::now() - t0;
  const std::string whole = read_file(dir.path / "whole.png");
  ASSERT_GT(whole.size(), 8u);

  constexpr int kTries = 40;
  int complete = 0, absent = 0;
  for (int i = 0; i < kTries; ++i) {
    args = base;
    const fs::path shot = dir.path / "shot.png";
    args.push_back(shot.string());
    Child c = start(args);
    std::this_thread::sleep_for(run_time * (i + 1) / kTries);
    ::kill(c.pid, i % 2 ? SIGTERM : SIGINT);
    finish(c);
    for (const std::string& name : dir.entries())
      EXPECT_TRUE(name == "whole.png" || name == "shot.png") << "try " << i << ": left " << name;
    if (fs::exists(shot)) {
      EXPECT_EQ(read_file(shot), whole) << "try " << i << ": a partial picture";
      fs::remove(shot);
      ++complete;
    } else {
      ++absent;
    }
  }
  std::printf("signals around the screenshot: %d whole, %d absent of %d\n", complete, absent,
              kTries);
}

}  // namespace
