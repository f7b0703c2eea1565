// How screensaver daemons' command lines and XSCREENSAVER_WINDOW are read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/command_line.hpp"
#include "app/saver_args.hpp"

namespace ml {
namespace {

// Each of these helpers sets a single field, the rest staying off or empty. The values go in by
// position, root before standalone, and both are bools, so swapping them would still compile.
SaverFlags root() { return {true, false, std::nullopt}; }
SaverFlags standalone() { return {false, true, std::nullopt}; }
SaverFlags window_id(const char* id) { return {false, false, id}; }
// Merges two sets of flags for the conflict cases below. Either side can turn a flag on; when both
// carry a window id, the one from b wins. The first argument is a copy, so the caller's flags stay
// as they were.
SaverFlags both(SaverFlags a, const SaverFlags& b) {
  a.root |= b.root;
  a.standalone |= b.standalone;
  if (b.window_id) a.window_id = b.window_id;
  return a;
}

TEST(ScreensaverArgs, SingleDashDaemonOptionsBecomeLongOnesAndNothingElseChanges) {
  // The same word stands at index 0 and index 1 so that only its position can explain the
  // different results. "-r" and "-rootx" check that a name has to match whole, and "0x2a" that a
  // value passes through untouched.
  const char* argv[] = {"-root", "-root", "-window-id", "0x2a", "-window-id=42",
                        "--root", "-r",    "-rootx",     "--fps", "30"};
  const std::vector<std::string> args = with_long_saver_options(10, argv);
  const std::vector<std::string> expected = {"-root",  "--root", "--window-id", "0x2a",
                                             "--window-id=42", "--root", "-r", "-rootx",
                                             "--fps", "30"};
  EXPECT_EQ(args, expected);  // argv[0] is the program's name, never an option
}

TEST(ScreensaverArgs, WindowIdsInHexOrDecimal) {
  struct Case {
    const char* text;
    std::optional<uint32_t> id;
  };
  // The limits sit side by side: 0xffffffff is the largest id taken, and 0x100000000, one more,
  // must be refused rather than wrap to 0. Zero itself is no id in either base. "2a" without its
  // prefix must fail as a whole instead of being read as 2.
  const Case cases[] = {
      {"0x2a", 42},        {"0X2A", 42},          {"42", 42},
      {"0x1e00007", 0x1e00007}, {"0xffffffff", UINT32_MAX}, {"4294967295", UINT32_MAX},
      {"042", 42},  // decimal, as daemons write it: no octal
      {"0", std::nullopt},  {"0x0", std::nullopt}, {"", std::nullopt},
      {"0x", std::nullopt}, {"0x100000000", std::nullopt}, {"4294967296", std::nullopt},
      {"0x2g", std::nullopt}, {"2a", std::nullopt}, {"-1", std::nullopt},
      {" 42", std::nullopt}, {"42 ", std::nullopt}, {"+42", std::nullopt},
  };
  // The quotes make an empty text or a stray space visible in a failure.
  for (const Case& c : cases) EXPECT_EQ(parse_window_id(c.text), c.id) << '"' << c.text << '"';
}

TEST(ScreensaverArgs, ModeFromFlagsAndTheDaemonsWindow) {
  struct Case {
    const char* name;
    SaverFlags flags;
    // Null stands for a variable that is not set; an empty string must have the same effect.
    const char* daemon_window;
    bool headless;
    SaverMode mode;
    // 0 means that no window was given, which is why it can never be a valid id.
    uint32_t window;
  };
  // The order of precedence: an explicit window id or stand-alone flag beats the variable, root
  // adopts the variable's window, and the variable alone is enough to embed unless the run is
  // headless. 4194305 is 0x400001 in decimal.
  const Case cases[] = {
      {"nothing asked", {}, nullptr, false, SaverMode::Off, 0},
      {"empty variable", {}, "", false, SaverMode::Off, 0},
      {"root", root(), nullptr, false, SaverMode::Embedded, 0},
      {"root means the daemon's window", root(), "0x400001", false, SaverMode::Embedded,
       0x400001},
      {"variable alone", {}, "4194305", false, SaverMode::Embedded, 0x400001},
      {"variable while headless", {}, "0x400001", true, SaverMode::Off, 0},
      {"window id over the variable", window_id("7"), "0x400001", false, SaverMode::Embedded,
       7},
      {"stand-alone over the variable", standalone(), "0x400001", false,
       SaverMode::Standalone, 0},
  };
  for (const Case& c : cases) {
    // Fresh options for each case, so that no mode or window carries over from the one before.
    Options o;
    o.headless = c.headless;
    std::string message;
    ASSERT_TRUE(resolve_saver_mode(c.flags, c.daemon_window, o, message)) << c.name << message;
    EXPECT_EQ(o.saver, c.mode) << c.name;
    EXPECT_EQ(o.saver_window, c.window) << c.name;
  }
}

TEST(ScreensaverArgs, ConflictsAndBadIdsAreUsageErrorsNamingTheCause) {
  struct Case {
    SaverFlags flags;
    const char* daemon_window;
    bool headless;
    const char* keys;
    // Text that the message must contain, so the wording around it is free to change.
    const char* named;
    const char* record = "";
  };
  // Root with headless is an error, although the variable with headless merely leaves the saver
  // off. When only the variable asked for embedding, the message must blame the variable and not a
  // flag the user never typed. A variable of "0" is refused, while an empty one counts as not set.
  const Case cases[] = {
      {both(root(), standalone()), nullptr, false, "", "choose one"},
      {both(root(), window_id("1")), nullptr, false, "", "choose one"},
      {both(standalone(), window_id("1")), nullptr, false, "", "choose one"},
      {root(), nullptr, true, "", "--headless"},
      {standalone(), nullptr, false, "Enter", "--keys"},
      {window_id("1"), nullptr, false, "Enter", "--keys"},
      {root(), nullptr, false, "", "--record", "run.gif"},
      {{}, "0x400001", false, "Enter", "XSCREENSAVER_WINDOW"},
      {window_id("0x"), nullptr, false, "", "--window-id: not a window id: 0x"},
      {root(), "screen", false, "", "XSCREENSAVER_WINDOW: not a window id: screen"},
      {{}, "0", false, "", "XSCREENSAVER_WINDOW: not a window id: 0"},
  };
  for (const Case& c : cases) {
    Options o;
    o.headless = c.headless;
    o.keys = c.keys;
    o.record_path = c.record;
    std::string message;
    EXPECT_FALSE(resolve_saver_mode(c.flags, c.daemon_window, o, message)) << c.named;
    EXPECT_NE(message.find(c.named), std::string::npos) << message;
  }
}

// The whole command line as a daemon writes it, environment included.
TEST(ScreensaverArgs, CommandLineTakesTheDaemonsSpellings) {
  struct Case {
    std::vector<const char*> argv;
    const char* daemon_window;
    SaverMode mode;
    uint32_t window;
  };
  const Case cases[] = {
      {{"moirelight", "-window-id", "0x2a", "--fps", "30"}, nullptr, SaverMode::Embedded, 42},
      {{"moirelight", "-window-id=42"}, nullptr, SaverMode::Embedded, 42},
      {{"moirelight", "-root"}, nullptr, SaverMode::Embedded, 0},
      {{"moirelight", "-root", "--seed", "5"}, "0x400001", SaverMode::Embedded, 0x400001},
      {{"moirelight"}, "0x400001", SaverMode::Embedded, 0x400001},
      {{"moirelight", "--screensaver"}, nullptr, SaverMode::Standalone, 0},
      {{"moirelight", "--headless"}, "0x400001", SaverMode::Off, 0},
  };
  for (const Case& c : cases) {
    // Both branches are needed: without the unset, a value from the previous case or from the
    // shell running the tests would reach the cases that expect none.
    if (c.daemon_window) {
      setenv("XSCREENSAVER_WINDOW", c.daemon_window, 1);
    } else {
      unsetenv("XSCREENSAVER_WINDOW");
    }
    Options o;
    std::string message;
    EXPECT_EQ(parse_command_line(static_cast<int>(c.argv.size()), c.argv.data(), o, message),
              ParseOutcome::Run)
        << c.argv[1] << message;
    EXPECT_EQ(o.saver, c.mode) << c.argv.size();
    EXPECT_EQ(o.saver_window, c.window) << c.argv.size();
  }
  // Later tests in this process must not inherit the last value. The loop uses EXPECT throughout,
  // so a failed case still gets here.
  unsetenv("XSCREENSAVER_WINDOW");
}

}  // namespace
}  // namespace ml
