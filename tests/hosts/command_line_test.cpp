// The program as a process: options, key scripts, exit statuses, messages.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Starts the built program through the shell and judges it from outside, by exit status and
// printed text. Each test goes through one helper that returns both. The tests expect status 0 for
// success, 1 for an output that can't be written and 2 for a usage error or a bad session file.
// Tests that need files share one directory per process and remove it at their end, so they have
// to run one after another within a process.
struct Result {
  // The exit status, or -1 when the program couldn't be started through the pipe or didn't exit
  // normally.
  int status;
  std::string out;  // standard output and standard error together
};

// The shell splits `args`, so a key script needs single quotes to arrive as one argument, and ''
// passes an empty one. Standard error is merged into the same pipe, which lets tests look for
// messages in `out`.
Result run(const std::string& args) {
  const std::string cmd = std::string(MOIRELIGHT_BINARY) + " " + args + " 2>&1";
  Result r{-1, {}};
  std::FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  // pclose waits for the process and returns a wait status, not the exit code; WEXITSTATUS has
  // meaning only after a normal exit.
  const int w = pclose(p);
  r.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
  return r;
}

// Gives the same path on every call within a process, while the process id keeps parallel runs
// apart. The caller removes it.
std::filesystem::path temp_dir() {
  auto d = std::filesystem::temp_directory_path() /
           ("moirelight-cli-" + std::to_string(::getpid()));
  std::filesystem::create_directories(d);
  return d;
}

TEST(CommandLine, HelpListsEveryOptionAndVersionPrintsIt) {
  Result help = run("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* opt : {"--headless", "--seed", "--keys", "--ticks", "--trace",
                          "--screenshot", "--fps", "--version"})
    EXPECT_NE(help.out.find(opt), std::string::npos) << opt;
  Result version = run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_NE(version.out.find("moirelight 1."), std::string::npos);
}

// --help shows each value by a name a person reads and helps whatever else
// the line holds.
TEST(CommandLine, HelpIsInTheProgramsOwnWords) {
  // Two of these lines hold errors that would fail without the help option: a seed above 65535 and
  // an unknown option. Help must win whether it comes before or after them.
  for (const char* args :
       {"--help", "--help --seed 99999", "--seed 99999 -h", "--frobnicate --help"}) {
    const Result help = run(args);
    EXPECT_EQ(help.status, 0) << args << ": " << help.out;
    for (const char* shown : {"--seed N", "--ticks N", "--fps N", "--keys SCRIPT", "--shots DIR",
                              "--record-format FORMAT", "--record-crf N", "--scale N"})
      EXPECT_NE(help.out.find(shown), std::string::npos) << args << ": " << shown;
    for (const char* raw : {"UINT", "INT in", "FLOAT", "TEXT", ":DIR", "[0 - "})
      EXPECT_EQ(help.out.find(raw), std::string::npos) << args << ": " << raw;
  }
}

TEST(CommandLine, UsageErrorsExitWith2AndNameTheProblem) {
  struct Case {
    const char* args;
    // Text the message must contain; null marks a line that must succeed instead.
    const char* named;
  };
  // Several values sit just past a limit: 65536 is the first that doesn't fit 16 bits, and #256
  // the first that doesn't fit a byte. In '@5 a @3 b' the times run backwards, and the message
  // must name the later mark.
  const Case cases[] = {
      {"--headless --frobnicate", "--frobnicate"},
      {"--headless --seed", "--seed"},
      {"--headless --seed x", "--seed"},
      {"--headless --seed -1", "--seed"},
      {"--headless --seed 65536", "--seed"},
      {"--headless --ticks 0", "--ticks"},
      {"--headless --ticks -5", "--ticks"},
      {"--headless --ticks 99999999999", "--ticks"},
      {"--headless --fps -1", "--fps"},
      {"--headless --trace ''", "--trace"},
      {"--headless --keys 'Enter Fnord'", "Fnord"},
      {"--headless --keys '@5 a @3 b'", "@3"},
      {"--headless --keys '#256'", "#256"},
      {"--headless --keys '@0 a'", "@0"},
      {"--headless --keys '#x'", "#x"},
      {"--headless --ticks 3 --keys '@'", nullptr},  // a lone @ is the character itself
  };
  for (const Case& c : cases) {
    Result r = run(c.args);
    // Must come before the search below, which can't take a null pointer.
    if (!c.named) {
      EXPECT_EQ(r.status, 0) << c.args;
      continue;
    }
    EXPECT_EQ(r.status, 2) << c.args << ": " << r.out;
    EXPECT_NE(r.out.find(c.named), std::string::npos) << c.args << ": " << r.out;
    // Exactly one newline means the error is a single line, with no usage text after it.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
}

TEST(CommandLine, UnwritableOutputsExitWith1AndLeaveNoFile) {
  const auto dir = temp_dir();
  const std::string missing = (dir / "no" / "such" / "dir" / "t.txt").string();
  const std::string is_dir = dir.string();
  for (const std::string& opt : {std::string("--trace"), std::string("--screenshot")}) {
    // Two ways to fail: a parent directory that doesn't exist, and a path that is itself a
    // directory.
    for (const std::string& path : {missing, is_dir}) {
      Result r = run("--headless --seed 1 --ticks 5 " + opt + " '" + path + "'");
      EXPECT_EQ(r.status, 1) << opt << " " << path << ": " << r.out;
      EXPECT_NE(r.out.find(path), std::string::npos) << r.out;
    }
  }
  // /dev/full opens normally but refuses every write, so this fails only if write errors are
  // noticed, not just open errors.
  Result full = run("--headless --seed 1 --ticks 50 --trace /dev/full");
  EXPECT_EQ(full.status, 1) << full.out;
  std::size_t leftovers = 0;
  // Counts regular files directly in the directory; a partly written output left behind would show
  // up here.
  for (auto& e : std::filesystem::directory_iterator(dir)) leftovers += e.is_regular_file();
  EXPECT_EQ(leftovers, 0u);
  std::filesystem::remove_all(dir);
}

TEST(CommandLine, TraceFileIsTheSameAsStandardOutput) {
  const auto dir = temp_dir();
  const std::string file = (dir / "trace.txt").string();
  Result to_file = run("--headless --seed 7 --keys 'Enter @60 H' --ticks 90 --trace " + file);
  Result to_stdout = run("--headless --seed 7 --keys 'Enter @60 H' --ticks 90 --trace -");
  ASSERT_EQ(to_file.status, 0);
  ASSERT_EQ(to_stdout.status, 0);
  std::FILE* f = std::fopen(file.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::string content;
  std::array<char, 4096> buf{};
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) content.append(buf.data(), n);
  std::fclose(f);
  // The second run's text includes standard error, so equality also requires that it printed
  // nothing there.
  EXPECT_EQ(content, to_stdout.out);
  EXPECT_NE(content.find("tick 90\n"), std::string::npos);
  EXPECT_EQ(content.find("tick 91\n"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(CommandLine, QuittingEndsWithStatus0AndTheExitLine) {
  // No tick limit is given, so the keys at the end of the script have to end the run.
  Result r = run("--headless --seed 7 --keys 'Enter @600 H @1200 Esc Y Y' --trace -");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(r.out.size() - 7), "exit 0\n");
}

}  // namespace

namespace {

TEST(CommandLine, PlayRunsASavedSessionAndRefusesBadOnes) {
  const auto dir = temp_dir();
  // Returns the path so that a call can sit inside an argument string; the file is written and
  // closed before the program starts.
  const auto write = [&](const char* name, const std::string& text) {
    const std::string path = (dir / name).string();
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    return path;
  };
  const std::string good = write("good.keys", "seed 7\nkeys Enter @60 H\nticks 90\n");
  Result played = run("--headless --play " + good + " --trace -");
  Result plain = run("--headless --seed 7 --keys 'Enter @60 H' --ticks 90 --trace -");
  ASSERT_EQ(played.status, 0) << played.out;
  // A session file with seed, keys and ticks must give the same trace as those values passed as
  // options.
  EXPECT_EQ(played.out, plain.out);
  // An explicit --ticks goes before the file's.
  Result shorter = run("--headless --play " + good + " --ticks 40 --trace -");
  EXPECT_NE(shorter.out.find("tick 40\n"), std::string::npos);
  EXPECT_EQ(shorter.out.find("tick 41\n"), std::string::npos);

  // /dev/zero never ends, so the limit has to apply while reading. The big file holds 17 << 20 =
  // 17825792 letters after its seed line. The last three rows are options refused in combination.
  const std::pair<std::string, std::string> bad[] = {
      {"--headless --play " + (dir / "missing.keys").string(), "missing.keys"},
      {"--headless --play " + write("bad.keys", "seed 70000\nkeys\nticks 1\n"), "first line"},
      {"--headless --play " + write("bad2.keys", "seed 1\nkeys Fnord\nticks 1\n"),
       "--play: " + (dir / "bad2.keys").string() + ": bad key script token 'Fnord'"},
      // Played to tick 0, the run would never end.
      {"--headless --play " + write("zero.keys", "seed 2\nkeys\nticks 0\n"), "third line"},
      {"--headless --play ''", "--play: empty file name"},
      {"--play ''", "--play: empty file name"},
      {"--save-keys ''", "--save-keys: empty file name"},
      {"--headless --play " + dir.string(), "Is a directory"},
      // Read up to a limit, whatever the file holds.
      {"--headless --play /dev/zero", "larger than"},
      {"--headless --play " + write("big.keys", "seed 1\nkeys " + std::string(17 << 20, 'a')),
       "larger than"},
      {"--headless --seed 3 --play " + good, "--seed"},
      {"--headless --save-keys " + (dir / "s.keys").string(), "--save-keys"},
      {"--screensaver --save-keys " + (dir / "s.keys").string(), "--save-keys"},
  };
  for (const auto& [args, named] : bad) {
    Result r = run(args);
    EXPECT_EQ(r.status, 2) << args << ": " << r.out;
    EXPECT_NE(r.out.find(named), std::string::npos) << args << ": " << r.out;
    // Even a huge or odd input file must give a message of one line.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
