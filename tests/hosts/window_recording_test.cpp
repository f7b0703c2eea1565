// The window's recordings without a window: file names, Ctrl+F7 starting
// and stopping, sampling on the window's clock, and a write error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <regex>
#include <string>

#include "gfx/frame.hpp"
#include "gif_test_support.hpp"
#include "webp_test_support.hpp"
#include "capture/shot_names.hpp"
#include "loop/window_recording.hpp"

namespace ml {
namespace {

namespace fs = std::filesystem;
using test::DecodedGif;
using test::MemoryFile;
using test::MemorySink;

constexpr int64_t kMs = 1'000'000;
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
constexpr std::time_t kWhen = 1'700'000'000;

struct TempDir {
  fs::path path = fs::temp_directory_path() /
                  ("moirelight-window-recording-" + std::to_string(::getpid()));
  TempDir() {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
};

void touch(const std::string& path) { std::ofstream(path).put('x'); }

DecodedGif decode_file(const std::string& path) {
  DecodedGif gif;
  std::string error;
  EXPECT_TRUE(test::decode_gif(test::read_file(path), gif, error)) << path << ": " << error;
  return gif;
}

TEST(WindowRecording, TimestampedNamesNeverReplaceAFile) {
  TempDir dir;
  const std::string dir_name = dir.path.string();
  const std::string gif = next_recording_path(dir_name, kWhen);
  const std::string png = next_shot_path(dir_name, kWhen);
  const std::regex stamp(".*/moirelight-[0-9]{8}-[0-9]{6}\\.gif");
  EXPECT_TRUE(std::regex_match(gif, stamp)) << gif;
  // The same stamp as the picture taken in that second.
  EXPECT_EQ(gif.substr(0, gif.size() - 4), png.substr(0, png.size() - 4));

  const std::string stem = gif.substr(0, gif.size() - 4);
  touch(gif);
  EXPECT_EQ(next_recording_path(dir_name, kWhen), stem + "-2.gif");
  touch(stem + "-2.gif");
  EXPECT_EQ(next_recording_path(dir_name, kWhen), stem + "-3.gif");
  EXPECT_EQ(next_shot_path(dir_name, kWhen), png);  // a picture's name is its own

  // No directory: the current one.
  EXPECT_EQ(next_recording_path("", kWhen), fs::path(gif).filename().string());
}

TEST(WindowRecording, CtrlF7StartsAndStopsRecordingsOfWhatTheWindowShows) {
  TempDir dir;
  WindowRecording r(30, dir.path.string());
  auto frame = std::make_unique<Frame>();
  frame->pixels.fill(1);
  EXPECT_FALSE(r.recording());
  r.showing(*frame, 0);  // nothing records yet: no file, no wake
  EXPECT_EQ(r.next_sample_ns(), kNever);

  const std::string first = next_recording_path(dir.path.string(), kWhen);
  testing::internal::CaptureStderr();
  r.toggle(kWhen);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "moirelight: recording started: " + first + "\n");
  ASSERT_TRUE(r.recording());
  EXPECT_EQ(r.next_sample_ns(), kNever);  // its clock starts with a picture

  // The window's clock is far from zero; samples count from the first
  // picture, every 1/30 s, whether the picture changes or not.
  const int64_t t0 = 5'000 * kMs;
  r.showing(*frame, t0);
  EXPECT_EQ(r.next_sample_ns(), t0 + 33'333'333);
  r.showing(*frame, t0 + 500 * kMs);  // a still stretch: samples 1-15
  r.showing(*frame, t0 + 1000 * kMs);  // just before it changes: 16-30
  EXPECT_EQ(r.next_sample_ns(), t0 + 1'033'333'333);
  frame->pixels[1000] = 14;
  r.showing(*frame, t0 + 1040 * kMs);  // sample 31 shows the change

  testing::internal::CaptureStderr();
  r.toggle(kWhen);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "moirelight: recording stopped: " + first + "\n");
  EXPECT_FALSE(r.recording());
  EXPECT_EQ(r.next_sample_ns(), kNever);
  r.showing(*frame, t0 + 2000 * kMs);  // stopped: nothing more is added

  const DecodedGif gif = decode_file(first);
  ASSERT_EQ(gif.images.size(), 2u);
  EXPECT_EQ(gif.images[0].delay_cs, sample_time_cs(31, 30));  // samples 0-30
  EXPECT_EQ(gif.images[1].rect, (PixelRect{360, 1, 1, 1}));
  EXPECT_EQ(gif.duration_cs(), sample_time_cs(32, 30));

  // Again within the second: a new file beside the first.
  testing::internal::CaptureStderr();
  r.toggle(kWhen);
  r.showing(*frame, t0 + 3000 * kMs);
  r.stop();
  r.stop();  // said once
  const std::string second = first.substr(0, first.size() - 4) + "-2.gif";
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "moirelight: recording started: " + second + "\nmoirelight: recording stopped: " +
                second + "\n");
  EXPECT_EQ(decode_file(second).images.size(), 1u);
  EXPECT_FALSE(r.command_line_failed());
}

TEST(WindowRecording, CtrlF7RecordsInTheFormatAsked) {
  TempDir dir;
  WindowRecording r(RecordSettings{}, RecordFormat::Webp, dir.path.string());
  auto frame = std::make_unique<Frame>();
  frame->pixels.fill(3);
  const std::string path = next_recording_path(dir.path.string(), kWhen, ".webp");
  testing::internal::CaptureStderr();
  r.toggle(kWhen);
  r.showing(*frame, 0);
  frame->pixels[5] = 12;
  r.showing(*frame, 500 * kMs);
  r.stop();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "moirelight: recording started: " + path +
                                                        "\nmoirelight: recording stopped: " +
                                                        path + "\n");
  test::DecodedWebp webp;
  std::string error;
  ASSERT_TRUE(test::decode_webp(test::read_file(path), webp, error)) << error;
  ASSERT_EQ(webp.frames.size(), 2u);
  EXPECT_EQ(webp.frames[1].pixels[5], 12);
  EXPECT_EQ(webp.frames[1].end_ms, 1000 * 16 / 30);  // samples 0-15 at 30 a second
}

TEST(WindowRecording, AFolderThatCannotBeWrittenIsReportedAndTheWindowGoesOn) {
  TempDir dir;
  // A missing folder is made, but not one in a folder that is missing too.
  WindowRecording r(30, (dir.path / "gone" / "deeper").string());
  testing::internal::CaptureStderr();
  r.toggle(kWhen);
  const std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(r.recording());
  EXPECT_EQ(messages.rfind("moirelight: cannot write " + (dir.path / "gone" / "deeper").string(),
                           0),
            0u)
      << messages;
}

TEST(WindowRecording, AWriteErrorEndsTheRecordingAndIsReportedOnce) {
  WindowRecording r(30, "");
  MemoryFile file;
  std::string error;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(r.start(std::make_unique<MemorySink>(file), "memory.gif", error)) << error;
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "moirelight: recording started: memory.gif\n");
  file.limit = file.bytes.size() + 100;  // the header fits, a first frame does not

  auto frame = std::make_unique<Frame>();
  for (std::size_t i = 0; i < frame->pixels.size(); ++i)
    frame->pixels[i] = static_cast<uint8_t>(i * 7 % 16);
  testing::internal::CaptureStderr();
  r.showing(*frame, 0);
  r.showing(*frame, 1000 * kMs);  // the picture goes on, unrecorded
  r.stop();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "moirelight: recording stopped: cannot write memory.gif: No space left on "
            "device\n");
  EXPECT_FALSE(r.recording());
  EXPECT_EQ(r.next_sample_ns(), kNever);
  EXPECT_TRUE(r.command_line_failed());  // the run will end with status 1
}

}  // namespace
}  // namespace ml
