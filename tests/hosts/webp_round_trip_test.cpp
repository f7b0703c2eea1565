// Recordings as lossless animated WebP, read back with libwebp's own
// animation decoder: at every sample's time the animation shows exactly
// the picture the program had on its screen then, and the file plays
// after every frame, a full disk included.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "capture/recorder.hpp"
#include "capture/formats/webp_encoder.hpp"
#include "gfx/frame.hpp"
#include "gif_test_support.hpp"
#include "headless/headless_runner.hpp"
#include "run/pacing.hpp"
#include "run/key_script.hpp"
#include "shell/engine.hpp"
#include "sample_replay.hpp"
#include "webp_test_support.hpp"

namespace ml {
namespace {

constexpr std::size_t kPixels = std::size_t{kRecordWidth} * kRecordHeight;

using test::keys_of;

int64_t time_ms(int64_t sample, int rate) { return sample * 1000 / rate; }

struct RunCase {
  const char* name;
  uint16_t seed;
  const char* script;
  std::optional<uint32_t> ticks;  // none: the run ends waiting for a key
  double tick_rate;
  int rate;
  int effort;
};

TEST(WebpRoundTrip, EverySampleIsTheScreenAtItsTime) {
  const RunCase cases[] = {
      {"title's sparkle, then auto design", 11, "@25 Enter", 300, 60, 30, kDefaultWebpEffort},
      {"pattern keys and a restart", 3, "Enter @40 H @90 a @150 Esc Enter", 240, 60, 50, 0},
      {"several samples a tick, most unchanged", 5, "@3 Enter", 40, 10, 30, 3},
      {"ends waiting on the options screen", 7, "@10 Enter @61 F1", std::nullopt, 60, 30,
       kDefaultWebpEffort},
  };
  const auto dir = std::filesystem::temp_directory_path() /
                   ("moirelight-webp-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const RunCase& c : cases) {
    const std::string path = (dir / "run.webp").string();
    Recorder recorder(RecordSettings{.rate = c.rate, .webp_effort = c.effort});
    const int64_t samples =
        test::record_run(recorder, path, c.seed, c.script, c.ticks, c.tick_rate);
    ASSERT_GT(samples, 0) << c.name;
    std::string error;

    test::DecodedWebp webp;
    ASSERT_TRUE(test::decode_webp(test::read_file(path), webp, error)) << c.name << ": " << error;
    EXPECT_EQ(webp.width, kRecordWidth) << c.name;
    EXPECT_EQ(webp.height, kRecordHeight) << c.name;
    EXPECT_EQ(webp.loop_count, 0u) << c.name;  // forever
    ASSERT_FALSE(webp.frames.empty()) << c.name;
    EXPECT_EQ(webp.frames.back().end_ms, time_ms(samples, c.rate)) << c.name;
    if (c.rate > c.tick_rate) {  // samples of a screen already recorded add no frame
      EXPECT_LE(webp.frames.size(), static_cast<std::size_t>(*c.ticks) + 1) << c.name;
    }

    test::SampleReplay replay(c.seed, c.script, c.ticks, c.tick_rate, c.rate);
    for (int64_t k = 0; k < samples; ++k) {
      const std::vector<uint8_t>& want = replay.at(k, samples);
      const test::WebpFrame* shown = webp.at(time_ms(k, c.rate));
      ASSERT_NE(shown, nullptr) << c.name << ": sample " << k;
      ASSERT_EQ(test::first_difference(shown->pixels.data(), want.data()), "")
          << c.name << ": sample " << k;
    }
  }
  std::filesystem::remove_all(dir);
}

// Pictures that change in small odd places, now and then not at all.
std::vector<std::vector<uint8_t>> changing_pictures(int count) {
  std::vector<std::vector<uint8_t>> out;
  std::vector<uint8_t> p(kPixels, 1);
  for (int i = 0; i < count; ++i) {
    if (i % 4 != 3) {
      const int x = (i * 37) % 600 + 1, y = (i * 53) % 440 + 1;  // odd places too
      for (int dy = 0; dy < 1 + i % 5; ++dy)
        for (int dx = 0; dx < 3 + i % 7; ++dx)
          p[static_cast<std::size_t>(y + dy) * kRecordWidth + x + dx] =
              static_cast<uint8_t>((i + dx) % 16);
    }
    out.push_back(p);
  }
  return out;
}

TEST(WebpRecording, PlaysAfterEverySampleAndAFullDiskKeepsEveryWholeFrame) {
  constexpr int kRate = 30;
  const auto pictures = changing_pictures(24);
  test::MemoryFile file;
  {
    WebpEncoder encoder(kRate, kDefaultWebpEffort);
    ASSERT_EQ(encoder.open(std::make_unique<test::MemorySink>(file)), 0);
    for (int k = 0; k < static_cast<int>(pictures.size()); ++k) {
      ASSERT_EQ(encoder.add(pictures[k].data(), k), 0);
      test::DecodedWebp webp;
      std::string error;
      ASSERT_TRUE(test::decode_webp(file.bytes, webp, error)) << "sample " << k << ": " << error;
      ASSERT_EQ(webp.frames.back().end_ms, time_ms(k + 1, kRate)) << "sample " << k;
      EXPECT_EQ(test::first_difference(webp.frames.back().pixels.data(), pictures[k].data()), "")
          << "sample " << k;
    }
    EXPECT_EQ(encoder.finish(), 0);
  }
  const std::size_t whole = file.bytes.size();

  // The disk fills at points all through the file: every write after that
  // fails, and what is there plays every frame that was whole.
  for (const uint64_t limit : {uint64_t{40}, uint64_t{whole / 3}, uint64_t{whole / 2 + 7},
                               uint64_t{whole - 1}}) {
    test::MemoryFile full;
    full.limit = limit;
    full.crash = true;
    WebpEncoder encoder(kRate, kDefaultWebpEffort);
    int k = 0;
    int err = encoder.open(std::make_unique<test::MemorySink>(full));
    for (; !err && k < static_cast<int>(pictures.size()); ++k)
      err = encoder.add(pictures[k].data(), k);
    EXPECT_EQ(err, ENOSPC) << "limit " << limit;
    if (k < 2) continue;  // not even the first frame went down
    test::DecodedWebp webp;
    std::string error;
    ASSERT_TRUE(test::decode_webp(full.bytes, webp, error)) << "limit " << limit << ": " << error;
    const int last_whole = k - 2;  // sample k - 1 failed
    const test::WebpFrame* shown = webp.at(time_ms(last_whole, kRate));
    ASSERT_NE(shown, nullptr) << "limit " << limit;
    EXPECT_EQ(test::first_difference(shown->pixels.data(), pictures[last_whole].data()), "")
        << "limit " << limit;
  }
}

}  // namespace
}  // namespace ml
