// Headless runs recorded, read back with giflib and played: at every
// sample's time the animation shows exactly the picture the program had
// on its screen then.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gfx/frame.hpp"
#include "gif_test_support.hpp"
#include "sample_replay.hpp"
#include "headless/headless_runner.hpp"
#include "run/key_script.hpp"
#include "run/pacing.hpp"
#include "capture/recorder.hpp"
#include "shell/engine.hpp"


namespace ml {
namespace {

using test::keys_of;

struct RunCase {
  const char* name;
  uint16_t seed;
  const char* script;
  std::optional<uint32_t> ticks;  // none: the run ends waiting for a key
  double tick_rate;
  int rate;
};

TEST(RecordingRoundTrip, EverySampleIsTheScreenAtItsTime) {
  const RunCase cases[] = {
      {"title, then auto design", 11, "@25 Enter", 300, 60, 30},
      {"pattern keys and a restart", 3, "Enter @40 H @90 a @150 Esc Enter", 240, 60, 50},
      {"several samples a tick", 5, "@3 Enter", 40, 10, 30},
      {"ends waiting on the options screen", 7, "@10 Enter @61 F1", std::nullopt, 60, 30},
  };
  const auto dir = std::filesystem::temp_directory_path() /
                   ("moirelight-gif-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const RunCase& c : cases) {
    const std::string path = (dir / "run.gif").string();
    Recorder recorder(c.rate);
    const int64_t samples =
        test::record_run(recorder, path, c.seed, c.script, c.ticks, c.tick_rate);
    ASSERT_GT(samples, 0) << c.name;
    std::string error;
    if (c.ticks) {  // the samples that fall before the last tick ends, and its screen
      EXPECT_EQ(samples, static_cast<int64_t>(std::ceil(*c.ticks * c.rate / c.tick_rate)) + 1)
          << c.name;
    }

    test::DecodedGif gif;
    ASSERT_TRUE(test::decode_gif(test::read_file(path), gif, error)) << c.name << ": " << error;
    EXPECT_TRUE(gif.loops_forever) << c.name;
    EXPECT_EQ(gif.duration_cs(), sample_time_cs(samples, c.rate)) << c.name;
    test::GifPlayer player(gif);

    // The same run again, stopped at each sample's time.
    test::SampleReplay replay(c.seed, c.script, c.ticks, c.tick_rate, c.rate);
    for (int64_t k = 0; k < samples; ++k) {
      const std::vector<uint8_t>& want = replay.at(k, samples);
      const uint8_t* shown = player.at(sample_time_cs(k, c.rate));
      ASSERT_NE(shown, nullptr) << c.name << ": sample " << k;
      ASSERT_EQ(test::first_difference(shown, want.data()), "") << c.name << ": sample " << k;
    }
    if (!c.ticks) {
      EXPECT_EQ(replay.engine().screen_shown(), EngineScreen::Options) << c.name;
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ml
