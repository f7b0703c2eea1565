// The arguments Windows gives a screensaver, in the spellings it uses, and
// the wrong ones: each mode with its window handle, or a one-line error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/plain/scr_args.hpp"

namespace {

using ml::ScrCommand;
using ml::ScrMode;

struct Case {
  std::vector<std::string> args;
  bool named_scr;
  ScrMode mode;
  uintptr_t window;
};

TEST(ScrArgs, SpellingsWindowsUses) {
  const Case cases[] = {
      {{"/s"}, true, ScrMode::Saver, 0},
      {{"/S"}, true, ScrMode::Saver, 0},
      {{"-s"}, true, ScrMode::Saver, 0},
      {{"/p", "1234"}, true, ScrMode::Preview, 1234},
      {{"/P", "1234"}, true, ScrMode::Preview, 1234},
      {{"/p:1234"}, true, ScrMode::Preview, 1234},
      {{"/p=99"}, true, ScrMode::Preview, 99},
      // 64-bit handles as Windows prints them, in decimal.
      {{"/p", "18446744073709551615"}, true, ScrMode::Preview, UINTPTR_MAX},
      {{"/c"}, true, ScrMode::Settings, 0},
      {{"/C:5678"}, true, ScrMode::Settings, 5678},
      {{"/c", "5678"}, true, ScrMode::Settings, 5678},
      // No argument: the settings under the screensaver's name, else the
      // program's own command line (a window).
      {{}, true, ScrMode::Settings, 0},
      {{}, false, ScrMode::None, 0},
      // The program's options are the command line's.
      {{"--headless", "--seed", "1"}, true, ScrMode::None, 0},
      {{"-h"}, false, ScrMode::None, 0},
      {{"--help"}, true, ScrMode::None, 0},
  };
  for (const Case& c : cases) {
    ScrCommand command;
    std::string error;
    const std::string what = c.args.empty() ? "(none)" : c.args[0];
    ASSERT_TRUE(ml::parse_scr_args(c.args, c.named_scr, command, error)) << what << ": " << error;
    EXPECT_EQ(command.mode, c.mode) << what;
    EXPECT_EQ(command.window, c.window) << what;
  }
}

TEST(ScrArgs, WrongOnesNameWhatIsWrong) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"/p"}, "/p"},
      {{"/p:"}, "empty"},
      {{"/p", "abc"}, "abc"},
      {{"/p", "0"}, "0"},
      {{"/p", "-5"}, "-5"},
      {{"/p", "12x"}, "12x"},
      {{"/p", "18446744073709551616"}, "18446744073709551616"},  // beyond 64 bits
      {{"/p", "1", "2"}, "2"},
      {{"/c:abc"}, "abc"},
      {{"/s", "now"}, "now"},
      {{"/x"}, "/x"},
      {{"/sx"}, "/sx"},
      {{"/a"}, "/a"},
  };
  for (const auto& [args, named] : cases) {
    ScrCommand command;
    std::string error;
    EXPECT_FALSE(ml::parse_scr_args(args, true, command, error)) << args[0];
    EXPECT_NE(error.find(named), std::string::npos) << args[0] << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
