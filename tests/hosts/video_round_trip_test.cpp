// Recordings as video, read back with libavcodec: one frame a sample at
// its time, the size scaled, and the colours back on the right palette
// entry for nearly every pixel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "capture/recorder.hpp"
#include "sample_replay.hpp"
#include "video_test_support.hpp"

namespace ml {
namespace {

struct VideoCase {
  const char* file;
  const char* codec;
  double worst_share;  // of right colours, in any one frame
};

TEST(VideoRoundTrip, FramesAtTheirTimesScaledWithTheirColours) {
  // Two seconds at every tick: the title's sparkle, then auto design.
  constexpr uint16_t kSeed = 11;
  constexpr const char* kScript = "@40 Enter";
  constexpr uint32_t kTicks = 120;
  constexpr int kRate = 60;
  const VideoCase cases[] = {{"run.mp4", "h264", 0.99}, {"run.webm", "vp9", 0.99}};
  const auto dir = std::filesystem::temp_directory_path() /
                   ("moirelight-video-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const VideoCase& c : cases) {
    const std::string path = (dir / c.file).string();
    Recorder recorder(RecordSettings{});  // the video defaults: every tick, scale 2
    const int64_t samples = test::record_run(recorder, path, kSeed, kScript, kTicks, 60);
    ASSERT_EQ(samples, kTicks + 1) << c.file;  // every tick, and the screen it ends on
    EXPECT_EQ(recorder.rate(), kRate);

    test::SampleReplay replay(kSeed, kScript, kTicks, 60, kRate);
    test::VideoInfo info;
    double worst = 1;
    int64_t k = 0;
    std::string error;
    const bool ok = test::decode_video(
        path, info,
        [&](const AVFrame& frame, double seconds) {
          EXPECT_NEAR(seconds, static_cast<double>(k) / kRate, 0.001) << c.file << " frame " << k;
          if (k < samples)
            worst = std::min(worst, test::right_colours(frame, replay.at(k, samples).data(), 2));
          ++k;
        },
        error);
    ASSERT_TRUE(ok) << c.file << ": " << error;
    EXPECT_EQ(info.codec, c.codec);
    EXPECT_EQ(info.width, 2 * kRecordWidth) << c.file;
    EXPECT_EQ(info.height, 2 * kRecordHeight) << c.file;
    EXPECT_EQ(info.frames, samples) << c.file;
    EXPECT_GE(worst, c.worst_share) << c.file;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ml
