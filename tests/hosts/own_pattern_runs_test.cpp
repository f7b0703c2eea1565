// Runs with patterns of their own: a key bound to another key's row gives
// that key's run exactly, screen and trace, apart from the keys read.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "headless/headless_runner.hpp"
#include "patterns/pattern_words.hpp"
#include "run/engine_driver.hpp"
#include "run/key_script.hpp"
#include "web/session/session_link.hpp"
#include "web/session/web_session.hpp"

// Plays a run with a key's own pattern and again with that pattern bound to another key, and
// expects the same picture and trace. The first tests do this inside the process: play drives an
// engine from a key script and hands back trace and screen, and a share link is replayed through
// WebSession. The later tests start the real program with spawn, let it write into a Scratch
// directory, and compare the files, exit status and error text it leaves. The environment declared
// here is handed on to those child processes.
extern char** environ;

namespace ml {
namespace {

namespace fs = std::filesystem;

// Drops the lines that begin with "key ", since two runs with different keys pressed must differ
// there. What remains is compared whole, so a difference in any other line still counts.
std::string without_key_lines(const std::string& trace) {
  std::istringstream in(trace);
  std::string out;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("key ", 0) != 0) out += line + '\n';
  return out;
}

// The result of one run, held by value so that it outlives the driver that made it.
struct Played {
  std::string trace;
  Screen screen;
};

// Enter leaves the title screen; `key` comes a few ticks later.
Played play(const std::string& key, const OwnPatterns& own, uint32_t ticks = 60,
        const std::string& more = "") {
  // For the key H with nothing more, the script reads "Enter @3 H".
  std::vector<ScheduledKey> keys;
  std::string error;
  EXPECT_TRUE(parse_key_script("Enter @3 " + key + more, keys, error)) << error;
  Played r;
  // The trace writes straight into the result's string, so both are declared before the driver and
  // outlive it.
  Trace trace(&r.trace);
  // The seed is the same for each call, so that two runs can differ only through their keys,
  // patterns and tick limit.
  EngineDriver driver({.seed = 4711, .keys = std::move(keys), .tick_limit = ticks,
                       .own_patterns = own});
  // Attached before the run is driven, or the first ticks would be missing from the trace.
  driver.engine().set_trace(&trace);
  drive_headless(driver);
  r.screen = driver.engine().gfx().screen();
  return r;
}

// Every row written as words and bound to the next key of the table plays
// as the row's own key does.
TEST(OwnPatternRuns, EveryRowAsWordsOnAnotherKeyPlaysAsItsOwnKey) {
  for (int key = 0; key < kPatternKeyCount; ++key) {
    // The last key wraps round to key 0, so the whole table is covered without reading past its
    // end.
    const int other = (key + 1) % kPatternKeyCount;
    PatternBinding b;
    std::string error;
    const PatternRequests& row = pattern_key_requests()[static_cast<std::size_t>(key)];
    // The row is written as text and read back, so a loss in either direction shows up as a
    // different run. A failed parse ends the test, because the binding would be meaningless below.
    ASSERT_TRUE(parse_pattern_binding(pattern_binding_text(other, row), b, error)) << error;
    OwnPatterns own;
    own.bind(b.key, b.requests);
    const Played played = play(pattern_key_name(key), {});
    const Played bound = play(pattern_key_name(other), own);
    EXPECT_EQ(without_key_lines(bound.trace), without_key_lines(played.trace))
        << pattern_key_name(key) << " on " << pattern_key_name(other);
    // Compared as a plain truth value, so a failure names the key and does not print the pixels.
    EXPECT_TRUE(bound.screen.pixels == played.screen.pixels) << pattern_key_name(key);
    // Two empty or cut-off traces would also be equal. This line proves that the run reached 60,
    // the default tick limit of play.
    EXPECT_NE(played.trace.find("\ntick 60\n"), std::string::npos);
  }
}

// The binding holds for the whole run: after auto design mode has come
// back from the closing screen, and for the key pressed again.
TEST(OwnPatternRuns, ABindingHoldsForTheWholeRunAndTheOtherKeysKeepTheirRows) {
  OwnPatterns own;
  PatternBinding b;
  std::string error;
  ASSERT_TRUE(parse_pattern_binding("Q=" + pattern_words(*find_pattern_key(false, 'H')), b,
                                    error));
  own.bind(b.key, b.requests);
  // The whole script becomes "Enter @3 Q @40 Esc Y Enter @80 G @120 Q". The G in the middle has no
  // binding, so it must play its built-in row in both runs.
  const std::string later = " @40 Esc Y Enter @80 G @120 Q";
  // The reference run swaps the final Q for H, so both presses of the bound key have their
  // counterpart.
  const Played played = play("H", {}, 160, later.substr(0, later.size() - 1) + "H");
  const Played bound = play("Q", own, 160, later);
  EXPECT_EQ(without_key_lines(bound.trace), without_key_lines(played.trace));

  // What --save-keys keeps of the run.
  std::vector<ScheduledKey> keys;
  ASSERT_TRUE(parse_key_script("Enter @3 Q", keys, error)) << error;
  // This driver is not run: the session it reports must hold the bindings from the moment it is
  // built.
  const EngineDriver driver(
      {.keys = std::move(keys), .tick_limit = std::nullopt, .own_patterns = own});
  EXPECT_EQ(driver.session().own_patterns, own);

  // One element changed is a different picture: the comparison sees it.
  OwnPatterns changed;
  changed.bind(pattern_key_named("Q"), *find_pattern_key(false, 'G'));
  EXPECT_FALSE(play("Q", changed).screen.pixels == play("H", {}).screen.pixels);
}

// A clock that stands still, so real time has no part in the scripted run.
int64_t no_time() { return 0; }

// The page's run of a share link plays the patterns the link carries.
TEST(OwnPatternRuns, AShareLinksPatternsPlayInThePagesRun) {
  OwnPatterns own;
  own.bind(pattern_key_named("Q"), *find_pattern_key(false, 'H'));
  std::vector<ScheduledKey> keys;
  std::string error;
  ASSERT_TRUE(parse_key_script("Enter @3 Q", keys, error)) << error;
  uint16_t seed = 0;
  std::vector<ScheduledKey> got_keys;
  OwnPatterns got;
  // The seed, keys and patterns used below are the ones read back from the link's bytes, not the
  // originals.
  ASSERT_TRUE(parse_session_link(session_link_bytes(4711, keys, own), seed, got_keys, got, error))
      << error;
  // Seed 4711, the script "Enter @3 Q" and 60 ticks match what play uses by default. Without that
  // the screens could not be compared.
  WebSession web;
  ASSERT_TRUE(web.open(seed, write_key_script(got_keys), WebMode::Scripted, 60, no_time, error,
                       got))
      << error;
  // The call may return with the run unfinished, so it is repeated until the state is no longer
  // Running.
  while (web.run_scripted(int64_t{1} << 40) == WebState::Running) {
  }
  EXPECT_TRUE(web.engine().gfx().screen().pixels == play("H", {}).screen.pixels);
}

// ---- the program as a process ------------------------------------------

struct Outcome {
  // Stays -1 when the program could not be started or did not exit by itself, which no real exit
  // status can equal.
  int status = -1;
  std::string err;
};

// The program with `args`, and `env` ("NAME=VALUE") added to the
// environment; standard error is kept in `dir`.
Outcome spawn(const fs::path& dir, const std::vector<std::string>& args,
              std::vector<std::string> env = {}) {
  // The words are copied because argv needs writable characters. The vector is complete before
  // pointers are taken, since growing it could move the strings.
  std::vector<std::string> words = {MOIRELIGHT_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  // posix_spawn finds the end of both the argument and the environment list by a null pointer.
  argv.push_back(nullptr);
  const fs::path err = dir / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 2 is redirected in the child alone. O_TRUNC empties the file, so messages from an
  // earlier run in the same directory do not linger.
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> envp;
  // The added variables go ahead of the inherited ones, so a lookup that takes the first match
  // finds them even where the parent has set the same name.
  for (std::string& e : env) envp.push_back(e.data());
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  envp.push_back(nullptr);
  pid_t pid = -1;
  Outcome o;
  // The program is started by its path, without a search of PATH and without a shell, so quotes,
  // dollar signs and backslashes in the arguments arrive unchanged.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int w = 0;
    ::waitpid(pid, &w, 0);
    // The wait comes before the error file is read, so the child has finished writing. Death by a
    // signal is reported as -1.
    o.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(err, std::ios::binary);
  o.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return o;
}

// A directory of the test's own, gone when it ends.
struct Scratch {
  // The process id in the name keeps test processes that run side by side out of each other's
  // files.
  fs::path path = fs::path(testing::TempDir()) /
                  ("moirelight-patterns-" + std::to_string(::getpid()));
  Scratch() { fs::create_directories(path); }
  ~Scratch() {
    // The overload with an error code does not throw for a failed removal, and an exception
    // leaving a destructor would end the test program.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Reads the bytes as they are, for comparing pictures and traces exactly. A file that cannot be
// opened gives an empty string.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rows with line styles, steps, black, uncoloured and extended keys, each
// given with --pattern to another key, among them keys whose names a shell
// or the option's own '=' could confuse.
TEST(OwnPatternRuns, PatternOptionOnAnotherKeyGivesTheKeysScreenAndTrace) {
  struct Case {
    const char* key;
    const char* other;
  };
  // The first key lends its row, the second receives it. Both are pressed by name in the key
  // script.
  const Case cases[] = {{"H", "="},      {"\"", "q"},   {"L", "Space"}, {"e", "F12"},
                        {"Enter", "'"},  {"Space", "$"}, {"V", "PgUp"},  {"F2", "\\"},
                        {"X", "Enter"},  {"0", "Del"},   {"Up", "`"}};
  Scratch dir;
  for (const Case& c : cases) {
    const int key = pattern_key_named(c.key);
    // Binding the row of H to the key '=' gives "==E2-E8 E1:black E44:black": the first '=' is the
    // key, the second separates it from the words.
    const std::string pattern =
        std::string(c.other) + '=' + pattern_words(pattern_key_requests()[key]);
    // Both runs share the seed, the timing and the tick count, and differ in the key pressed and
    // the added option.
    const auto run_with = [&](const std::string& name, const std::string& pressed,
                              std::vector<std::string> more) {
      std::vector<std::string> args = {
          "--headless", "--seed", "99", "--keys", "Enter @4 " + pressed, "--ticks", "120",
          "--trace", (dir.path / (name + ".trace")).string(), "--screenshot",
          (dir.path / (name + ".png")).string()};
      args.insert(args.end(), more.begin(), more.end());
      const Outcome o = spawn(dir.path, args);
      EXPECT_EQ(o.status, 0) << o.err;
    };
    run_with("played", c.key, {});
    run_with("bound", c.other, {"--pattern", pattern});
    EXPECT_EQ(read_file(dir.path / "bound.png"), read_file(dir.path / "played.png")) << pattern;
    EXPECT_EQ(without_key_lines(read_file(dir.path / "bound.trace")),
              without_key_lines(read_file(dir.path / "played.trace")))
        << pattern;
  }
}

TEST(OwnPatternRuns, BadPatternsAreUsageErrorsNamingTheOptionAndTheWord) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Key names of one character keep their case, so H and h are two keys and the third option is
  // the clash. Longer names ignore case, so pgup and PGUP are one key, reported as PgUp. An option
  // without its value has no exact text here and is checked by the option's name alone.
  const Case cases[] = {
      {{"--pattern", "H=E1 E99"},
       "moirelight: --pattern: 'E99': no such element: the elements are E1-E75 and X1-X8 "
       "(see --help)\n"},
      {{"--pattern", "Esc=E1"},
       "moirelight: --pattern: 'Esc': not a pattern key (a character 33-126, Space, Enter, "
       "F2-F12, Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del) (see --help)\n"},
      {{"--pattern", "H=E1", "--pattern", "h=E2", "--pattern", "H=E3"},
       "moirelight: --pattern: 'H=E3': a second pattern for the key H (see --help)\n"},
      {{"--pattern", "pgup=E1", "--pattern", "PGUP=E2"},
       "moirelight: --pattern: 'PGUP=E2': a second pattern for the key PgUp (see --help)\n"},
      {{"--pattern", "H=style=4"},
       "moirelight: --pattern: 'H=style=4': names no element; a pattern has at least one of "
       "E1-E75, X1-X8 (see --help)\n"},
      {{"--pattern", "H=E1 e44=8"}, "moirelight: --pattern: 'e44=8': e44 is 1, 2 or 4 (see --help)\n"},
      {{"--pattern"}, nullptr},
  };
  Scratch dir;
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless", "--ticks", "3", "--screenshot",
                                     (dir.path / "s.png").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome o = spawn(dir.path, args);
    EXPECT_EQ(o.status, 2) << c.args.back();
    if (c.message) {
      EXPECT_EQ(o.err, c.message);
    }
    EXPECT_NE(o.err.find("--pattern"), std::string::npos) << o.err;
    // One newline in the whole output means the error is a single line, with no help text after
    // it.
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    // The patterns must be refused before the run starts, so no screenshot may appear.
    EXPECT_FALSE(fs::exists(dir.path / "s.png"));
  }
}

// A file of patterns, a session file carrying them, and the desktop's
// patterns file, which only a window or a screensaver reads.
TEST(OwnPatternRuns, PatternsFilesAndSessionFilesGiveTheSameRun) {
  Scratch dir;
  const fs::path patterns = dir.path / "patterns";
  const std::string h_as_words = pattern_words(pattern_key_requests()[pattern_key_named("H")]);
  // The temporary stream closes at the end of the statement, so the text is on disk before a child
  // reads it.
  std::ofstream(patterns) << "# H on Q\nQ=" << h_as_words << "  # the circles\n";
  // Runs the program and returns the bytes of its screenshot. The name also picks the file, so the
  // pictures of different runs do not overwrite one another.
  const auto shot = [&](const std::string& name, std::vector<std::string> more,
                        std::vector<std::string> env = {}) {
    std::vector<std::string> args = {"--headless", "--screenshot",
                                     (dir.path / (name + ".png")).string()};
    args.insert(args.end(), more.begin(), more.end());
    const Outcome o = spawn(dir.path, args, std::move(env));
    EXPECT_EQ(o.status, 0) << name << ": " << o.err;
    return read_file(dir.path / (name + ".png"));
  };
  const std::vector<std::string> run = {"--seed", "12", "--keys", "Enter @4 Q", "--ticks", "90"};
  // Puts the common run options in front of the ones that a case adds.
  const auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), run.begin(), run.end());
    return more;
  };
  const std::string as_h = shot("h", {"--seed", "12", "--keys", "Enter @4 H", "--ticks", "90"});
  const std::string plain_q = shot("q", run);
  // H and Q must look different by themselves, or the equalities below would prove nothing.
  EXPECT_NE(as_h, plain_q);
  EXPECT_EQ(shot("file", with({"--patterns", patterns.string()})), as_h);
  // A key bound in both places takes the option's pattern: the file gives Q the row of H, yet the
  // picture is that of E1.
  EXPECT_EQ(shot("both", with({"--patterns", patterns.string(), "--pattern", "Q=E1"})),
            shot("option", with({"--pattern", "Q=E1"})));

  // The desktop's file stays out of scripted runs.
  fs::create_directories(dir.path / "config/moirelight");
  fs::copy_file(patterns, dir.path / "config/moirelight/patterns");
  // The same file that changed the picture through --patterns must leave this headless run looking
  // like the plain Q.
  EXPECT_EQ(shot("desktop", run, {"XDG_CONFIG_HOME=" + (dir.path / "config").string()}),
            plain_q);

  const fs::path session = dir.path / "session";
  std::ofstream(session) << "seed 12\nkeys Enter @4 Q\nticks 90\npattern Q=" << h_as_words
                         << "\n";
  EXPECT_EQ(shot("played", {"--play", session.string()}), as_h);
  // Opening the file again empties it, so the pattern line is gone and Q falls back to its
  // built-in row.
  std::ofstream(session) << "seed 12\nkeys Enter @4 Q\nticks 90\n";  // from before patterns
  EXPECT_EQ(shot("old", {"--play", session.string()}), plain_q);
}

TEST(OwnPatternRuns, BadPatternsFilesAndMixingThemWithPlayAreUsageErrors) {
  Scratch dir;
  const fs::path bad = dir.path / "bad";
  std::ofstream(bad) << "Q=E1\n\nQ=E2\n";
  fs::create_directories(dir.path / "config/moirelight");
  fs::copy_file(bad, dir.path / "config/moirelight/patterns");
  std::ofstream(dir.path / "session") << "seed 1\nkeys\nticks 5\npattern Q=E1 X9\n";
  const std::string config = "XDG_CONFIG_HOME=" + (dir.path / "config").string();
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--headless", "--patterns", bad.string()},
       "--patterns: " + bad.string() + ": line 3: a second pattern for the key Q"},
      {{"--headless", "--patterns", (dir.path / "none").string()},
       "--patterns: cannot read " + (dir.path / "none").string() + ": No such file or directory"},
      {{"--headless", "--patterns", ""}, "--patterns: empty file name"},
      // A window reads the desktop's file before it opens.
      {{"--ticks", "5"}, "patterns file: " + (dir.path / "config/moirelight/patterns").string() +
               ": line 3: a second pattern for the key Q"},
      {{"--headless", "--play", (dir.path / "session").string()},
       "--play: " + (dir.path / "session").string() +
           ": line 4: 'X9': no such element: the elements are E1-E75 and X1-X8"},
      {{"--headless", "--play", (dir.path / "session").string(), "--pattern", "Q=E1"},
       "--play: gives the patterns itself; drop --pattern and --patterns"},
  };
  for (const Case& c : cases) {
    // The faulty desktop file is present in each case, so the headless cases also show that it is
    // not what they complain about. With both display names empty, the case that wants a window
    // must fail on its patterns file before a display matters.
    const Outcome o = spawn(dir.path, c.args, {config, "DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(o.status, 2) << c.message;
    // The whole of standard error is compared, so an extra warning would fail the test too.
    EXPECT_EQ(o.err, "moirelight: " + c.message + " (see --help)\n");
  }
}

}  // namespace
}  // namespace ml
