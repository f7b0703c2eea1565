// --record as a user meets it: the file a run leaves, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gif_test_support.hpp"
#include "video_test_support.hpp"
#include "webp_test_support.hpp"

namespace ml {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string err;  // standard error
};

Outcome run_binary(const std::string& args, const fs::path& dir) {
  const fs::path err = dir / "stderr.txt";
  const std::string cmd = std::string(MOIRELIGHT_BINARY) + " " + args + " >/dev/null 2>'" +
                          err.string() + "'";
  const int w = std::system(cmd.c_str());
  Outcome o;
  o.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
  const std::vector<uint8_t> bytes = test::read_file(err.string());
  o.err.assign(bytes.begin(), bytes.end());
  fs::remove(err);
  return o;
}

fs::path fresh_dir() {
  const fs::path d = fs::temp_directory_path() / ("moirelight-gif-cli-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

TEST(RecordOption, AHeadlessRunLeavesALoopingAnimationOfItsTicks) {
  const fs::path dir = fresh_dir();
  const std::string gif_path = (dir / "run.gif").string();
  // 150 ticks at 60 a second: two and a half seconds, then the screen the
  // run ends on for one sample.
  const Outcome o =
      run_binary("--headless --seed 4 --keys '@20 Enter' --ticks 150 --record " + gif_path, dir);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  test::DecodedGif gif;
  std::string error;
  ASSERT_TRUE(test::decode_gif(test::read_file(gif_path), gif, error)) << error;
  EXPECT_TRUE(gif.loops_forever);
  EXPECT_EQ(gif.duration_cs(), 253);

  // Ten ticks a second and a sample every two ticks: 150 ticks are 15 s,
  // and the last screen's sample 0.2 s.
  const Outcome slow = run_binary(
      "--headless --seed 4 --ticks 150 --fps 10 --record-fps 5 --record " + gif_path, dir);
  EXPECT_EQ(slow.status, 0) << slow.err;
  ASSERT_TRUE(test::decode_gif(test::read_file(gif_path), gif, error)) << error;
  EXPECT_EQ(gif.duration_cs(), 1520);
  fs::remove_all(dir);
}

TEST(RecordOption, ARunEndedByASignalLeavesAPlayableFile) {
  const fs::path dir = fresh_dir();
  const std::string gif_path = (dir / "run.gif").string();
  for (int sig : {SIGTERM, SIGINT, SIGKILL}) {
    // No tick limit: auto design runs until the signal comes.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::execl(MOIRELIGHT_BINARY, MOIRELIGHT_BINARY, "--headless", "--seed", "9", "--keys",
              "Enter", "--record", gif_path.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Some frames in, whatever the machine's speed.
    for (int i = 0; i < 2000; ++i) {
      std::error_code ec;
      const auto bytes = fs::file_size(gif_path, ec);
      if (!ec && bytes > 200'000) break;
      ::usleep(10'000);
    }
    ::kill(pid, sig);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << sig;
    test::DecodedGif gif;
    std::string error;
    ASSERT_TRUE(test::decode_gif(test::read_file(gif_path), gif, error)) << sig << ": " << error;
    EXPECT_GT(gif.images.size(), 1u) << sig;
    EXPECT_TRUE(gif.loops_forever) << sig;
  }
  fs::remove_all(dir);
}

// Whether an MP4 holds a whole fragment: each becomes a 'moof' only once
// all of it is in the file.
bool holds_a_fragment(const std::string& path) {
  const std::vector<uint8_t> bytes = test::read_file(path);
  static const std::string kMoof = "moof";
  return std::search(bytes.begin(), bytes.end(), kMoof.begin(), kMoof.end()) != bytes.end();
}

// Starts a headless auto design run recording into `path` with no tick
// limit; returns once the file holds `bytes` (an MP4: and a whole
// fragment), whatever the machine's speed.
pid_t start_endless_recording(const std::string& path, uint64_t bytes) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execl(MOIRELIGHT_BINARY, MOIRELIGHT_BINARY, "--headless", "--seed", "9", "--keys", "Enter",
            "--record", path.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  for (int i = 0; pid > 0 && i < 3000; ++i) {
    std::error_code ec;
    if (fs::file_size(path, ec) > bytes && !ec &&
        (fs::path(path).extension() != ".mp4" || holds_a_fragment(path)))
      break;
    ::usleep(10'000);
  }
  return pid;
}

TEST(RecordOption, EveryFormatEndedBySigtermStillDecodes) {
  const fs::path dir = fresh_dir();
  // WebP is valid after every frame; the MP4 after every fragment, one to
  // a key frame every two seconds; WebM after every cluster.
  for (const char* name : {"run.webp", "run.mp4", "run.webm"}) {
    const std::string path = (dir / name).string();
    const pid_t pid = start_endless_recording(path, 300'000);
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << name;
    std::string error;
    if (fs::path(path).extension() == ".webp") {
      test::DecodedWebp webp;
      ASSERT_TRUE(test::decode_webp(test::read_file(path), webp, error)) << error;
      EXPECT_GT(webp.frames.size(), 1u);
      continue;
    }
    test::VideoInfo info;
    EXPECT_TRUE(test::decode_video(path, info, [](const AVFrame&, double) {}, error))
        << name << ": " << error;
    EXPECT_GT(info.frames, 1) << name;
  }
  fs::remove_all(dir);
}

TEST(RecordOption, TheExtensionPicksTheFormatAndAnyOtherIsRefused) {
  const fs::path dir = fresh_dir();
  // Any case; each file starts as its format does.
  const std::pair<const char*, std::string> kinds[] = {
      {"a.GIF", "GIF89a"}, {"b.WebP", "RIFF"}, {"c.Mp4", std::string("\0\0\0", 3)},
      {"d.WEBM", "\x1a\x45\xdf\xa3"}};
  for (const auto& [name, magic] : kinds) {
    const fs::path path = dir / name;
    const Outcome o = run_binary("--headless --seed 2 --ticks 30 --record " + path.string(), dir);
    EXPECT_EQ(o.status, 0) << name << ": " << o.err;
    const std::vector<uint8_t> bytes = test::read_file(path.string());
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + std::min(bytes.size(), magic.size())),
              magic)
        << name;
  }
  for (const char* name : {"r.webm2", "r.png", "r.gif.txt", "r.", "run.avi"}) {
    const fs::path path = dir / name;
    const Outcome o = run_binary("--headless --ticks 5 --record '" + path.string() + "'", dir);
    EXPECT_EQ(o.status, 2) << name << ": " << o.err;
    EXPECT_NE(o.err.find(".gif, .webp, .mp4 or .webm"), std::string::npos) << name << o.err;
    EXPECT_FALSE(fs::exists(path)) << name;
  }
  const char* bad[] = {"--record-format avi", "--record-fps 51 --record R.webp",
                       "--record-crf 52 --record R.mp4", "--record-scale 0", "--record-effort 6"};
  for (const char* args : bad) {
    std::string a = args;
    if (const auto at = a.find(" R."); at != std::string::npos)
      a.replace(at + 1, 1, dir.string() + "/r");
    const Outcome o = run_binary("--headless --ticks 5 " + a, dir);
    EXPECT_EQ(o.status, 2) << args << ": " << o.err;
    EXPECT_NE(o.err.find(std::string(args).substr(0, std::string(args).find(' '))),
              std::string::npos) << args << ": " << o.err;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);
  fs::remove_all(dir);
}

TEST(RecordOption, AnUnwritableFileIsRefusedBeforeTheRun) {
  const fs::path dir = fresh_dir();
  const std::string trace = (dir / "trace.txt").string();
  const std::string paths[] = {(dir / "no" / "such" / "dir" / "r.gif").string(), dir.string(),
                               "/dev/full"};
  for (const std::string& path : paths) {
    const Outcome o =
        run_binary("--headless --seed 1 --ticks 30 --trace " + trace + " --record " + path, dir);
    EXPECT_EQ(o.status, 1) << path;
    EXPECT_NE(o.err.find("cannot write " + path + ": "), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(trace)) << path;  // nothing ran
  }
  fs::remove_all(dir);
}

TEST(RecordOption, BadValuesAreUsageErrors) {
  const fs::path dir = fresh_dir();
  const std::string gif_path = (dir / "r.gif").string();
  const char* bad[] = {"--record ''", "--record-fps 0", "--record-fps 51", "--record-fps x",
                       "--fps 0 --record R"};
  for (const char* args : bad) {
    std::string a = args;
    if (const auto at = a.find(" R"); at != std::string::npos) a.replace(at + 1, 1, gif_path);
    const Outcome o = run_binary("--headless --ticks 5 " + a, dir);
    EXPECT_EQ(o.status, 2) << args << ": " << o.err;
    EXPECT_NE(o.err.find("--record"), std::string::npos) << args << ": " << o.err;
  }
  EXPECT_FALSE(fs::exists(gif_path));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ml
