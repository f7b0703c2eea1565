// Each number option takes exactly the limits its --help text names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/option_limits.hpp"

namespace ml {
namespace {

// Checks that the command line accepts a number option at both ends of its limits and refuses it
// just outside them. An argument list goes through parse_command_line with fresh options, and the
// outcome is compared with what the limit constants predict. For integer options whose description
// spells the range out, the same constants are turned into text and looked up in the captured
// --help output, so parser, help and constants must agree. The tick rate gets the same treatment
// with fractional values.
ParseOutcome parse(std::vector<std::string> args, std::string& message) {
  args.insert(args.begin(), "moirelight");
  std::vector<const char*> argv;
  // The pointers lead into the strings of args, so args must not change between here and the end
  // of the call.
  for (const std::string& a : args) argv.push_back(a.c_str());
  Options o;
  return parse_command_line(static_cast<int>(argv.size()), argv.data(), o, message);
}

std::string help_text() {
  // Capture has to start before the parse, because --help prints while the command line is being
  // parsed.
  testing::internal::CaptureStdout();
  std::string message;
  EXPECT_EQ(parse({"--help"}, message), ParseOutcome::Done);
  return testing::internal::GetCapturedStdout();
}

TEST(OptionLimits, EachIntegerOptionTakesItsEndsAndNothingBeyondThemAsHelpSays) {
  struct Case {
    const char* option;
    OptionLimits<int> limits;
    std::vector<std::string> with;  // what makes the option meaningful
    bool named_in_help;             // the description spells the range out
  };
  // An option appears more than once where its limits depend on the kind of file --record names:
  // an mp4 and a gif have different frame rate limits.
  const Case cases[] = {
      {"--seed", kSeedLimits, {"--headless"}, true},
      {"--record-fps", kRecordFpsLimits, {"--headless", "--record", "r.mp4"}, true},
      {"--record-fps", kPictureRecordFpsLimits, {"--headless", "--record", "r.gif"}, true},
      {"--record-fps", kPictureRecordFpsLimits, {"--headless", "--record", "r.webp"}, true},
      {"--record-effort", kRecordEffortLimits, {"--headless"}, false},
      {"--record-scale", kRecordScaleLimits, {"--headless"}, true},
      {"--record-crf", kRecordCrfLimits, {"--headless", "--record", "r.webm"}, true},
      {"--record-crf", kMp4CrfLimits, {"--headless", "--record", "r.mp4"}, true},
      {"--scale", kWindowScaleLimits, {}, false},
  };
  const std::string help = help_text();
  for (const Case& c : cases) {
    // With limits of 1 to 4 this would try 1 and 4, which must run, then 0 and 5, which must be
    // usage errors.
    for (const int value : {c.limits.min, c.limits.max, c.limits.min - 1, c.limits.max + 1}) {
      std::vector<std::string> args = c.with;
      args.insert(args.end(), {c.option, std::to_string(value)});
      std::string message;
      const bool inside = value >= c.limits.min && value <= c.limits.max;
      EXPECT_EQ(parse(args, message), inside ? ParseOutcome::Run : ParseOutcome::UsageError)
          << c.option << ' ' << value << ' ' << c.with.back() << ": " << message;
    }
    if (c.named_in_help) {
      EXPECT_NE(help.find(limits_text(c.limits)), std::string::npos) << c.option;
    }
  }
  EXPECT_NE(help.find("WebP: 0 fastest to " + std::to_string(kRecordEffortLimits.max)),
            std::string::npos);
}

TEST(OptionLimits, TheTickRateRunsFromUnpacedToTheTopOfTheSpeedKeys) {
  // The values beyond the ends are half a tick off, so a parser that cut the fraction away would
  // take -0.5 for 0 and fail here.
  for (const double fps : {kFpsLimits.min, 60.0, kFpsLimits.max, -0.5, kFpsLimits.max + 0.5}) {
    std::string message;
    const bool inside = fps >= kFpsLimits.min && fps <= kFpsLimits.max;
    EXPECT_EQ(parse({"--headless", "--fps", std::to_string(fps)}, message),
              inside ? ParseOutcome::Run : ParseOutcome::UsageError)
        << fps << ": " << message;
  }
}

}  // namespace
}  // namespace ml
