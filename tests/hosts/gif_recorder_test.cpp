// Recordings read back with giflib: timing, merging, the file's structure,
// and what a failing write leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "gfx/frame.hpp"
#include "gfx/vga_palette.hpp"
#include "gif_test_support.hpp"
#include "capture/recorder.hpp"

namespace ml {
namespace {

using test::DecodedGif;
using test::GifImage;
using test::GifPlayer;
using test::MemoryFile;
using test::MemorySink;

constexpr std::size_t kPixels = std::size_t{kRecordWidth} * kRecordHeight;
using Picture = std::vector<uint8_t>;

void fill_rect(Picture& p, int x0, int y0, int w, int h, uint8_t colour) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) p[static_cast<std::size_t>(y * kRecordWidth + x)] = colour;
}

// A little animation with everything a recording meets: a first picture
// over the whole screen, small moves, pauses, a pixel at each far corner,
// a full clear, and a return to an earlier picture.
std::vector<Picture> animation() {
  std::vector<Picture> out;
  Picture p(kPixels, 1);
  fill_rect(p, 100, 100, 200, 50, 14);
  out.push_back(p);
  for (int k = 0; k < 8; ++k) {
    fill_rect(p, 10 + 20 * k, 300, 15, 15, static_cast<uint8_t>(k + 2));
    out.push_back(p);
  }
  out.push_back(p);  // a pause of three samples
  out.push_back(p);
  p[0] = 15;
  p[kPixels - 1] = 0;
  out.push_back(p);
  const Picture before_clear = p;
  out.push_back(Picture(kPixels, 0));
  out.push_back(Picture(kPixels, 0));
  out.push_back(before_clear);
  p = before_clear;
  fill_rect(p, 320, 0, 1, 480, 4);  // a line down the whole screen
  out.push_back(p);
  // Changes in every colour at once: stripes across the yellow bar's lower
  // edge, half on yellow and half on blue.
  for (int c = 0; c < 16; ++c) fill_rect(p, 110 + 4 * c, 140, 4, 20, static_cast<uint8_t>(c));
  out.push_back(p);
  fill_rect(p, 110, 140, 4, 1, 1);
  out.push_back(p);
  return out;
}

DecodedGif decode(const MemoryFile& file) {
  DecodedGif gif;
  std::string error;
  EXPECT_TRUE(test::decode_gif(file.bytes, gif, error)) << error;
  return gif;
}

// Every sample of `pictures[0, count)` is what the animation shows at the
// sample's time, and the animation lasts exactly those samples.
void expect_plays(const DecodedGif& gif, const std::vector<Picture>& pictures,
                  std::size_t count, int rate, const std::string& what) {
  GifPlayer player(gif);
  for (std::size_t k = 0; k < count; ++k) {
    const uint8_t* shown = player.at(sample_time_cs(static_cast<int64_t>(k), rate));
    ASSERT_NE(shown, nullptr) << what << ": sample " << k << " past the end";
    ASSERT_EQ(test::first_difference(shown, pictures[k].data()), "")
        << what << ": sample " << k;
  }
  EXPECT_EQ(gif.duration_cs(), sample_time_cs(static_cast<int64_t>(count), rate)) << what;
}

// The same for the file as it stands. Before the first sample it holds the
// header, the colour table and the loop block, then the trailer: a stream
// of no images, which giflib's reader declines.
void expect_file_plays(const MemoryFile& file, const std::vector<Picture>& pictures,
                       std::size_t count, int rate, const std::string& what) {
  if (count > 0) return expect_plays(decode(file), pictures, count, rate, what);
  const std::size_t header = 6 + 7 + 3 * 16 + 19;
  ASSERT_GE(file.bytes.size(), header + 1) << what;
  EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.begin() + 6), "GIF89a") << what;
  EXPECT_EQ(file.bytes[header], 0x3B) << what;
}

struct Recording {
  MemoryFile file;
  Recorder recorder;
  explicit Recording(int rate = 30, uint64_t limit = UINT64_MAX, bool crash = false)
      : recorder(rate) {
    file.limit = limit;
    file.crash = crash;
    std::string error;
    started = recorder.start(std::make_unique<MemorySink>(file), "memory.gif", error);
  }
  bool started = false;
};

TEST(Recorder, FileIsAValidLoopingAnimationAfterEverySample) {
  const std::vector<Picture> pictures = animation();
  Recording r;
  ASSERT_TRUE(r.started);
  expect_file_plays(r.file, pictures, 0, 30, "before the first sample");
  for (std::size_t k = 0; k < pictures.size(); ++k) {
    r.recorder.add_sample(pictures[k].data());
    expect_file_plays(r.file, pictures, k + 1, 30, "after sample " + std::to_string(k));
  }
  r.recorder.stop();

  const DecodedGif gif = decode(r.file);
  EXPECT_EQ(gif.width, 640);
  EXPECT_EQ(gif.height, 480);
  EXPECT_TRUE(gif.loops_forever);
  ASSERT_EQ(gif.palette.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    const Rgb8 want = palette_rgb(i);
    EXPECT_TRUE(gif.palette[i].r == want.r && gif.palette[i].g == want.g &&
                gif.palette[i].b == want.b)
        << "colour " << i;
  }
}

TEST(Recorder, FramesHoldOnlyWhatChangedAndRepeatsOnlyLengthenTheDelay) {
  const std::vector<Picture> pictures = animation();
  Recording r;
  for (const Picture& p : pictures) r.recorder.add_sample(p.data());
  r.recorder.stop();
  const DecodedGif gif = decode(r.file);

  std::size_t distinct = 1;
  for (std::size_t k = 1; k < pictures.size(); ++k) distinct += pictures[k] != pictures[k - 1];
  ASSERT_EQ(gif.images.size(), distinct);

  const GifImage& first = gif.images[0];
  EXPECT_EQ(first.rect, (PixelRect{0, 0, 640, 480}));
  EXPECT_EQ(first.transparent, -1);
  for (const GifImage& im : gif.images) EXPECT_EQ(im.disposal, 1);  // do not dispose
  // Transparency takes a colour the frame's changes leave free, so the
  // file's table of 16 will do; only a frame that changes pixels to all 16
  // colours needs a table of 32 with the spare index 16, unless it goes
  // without transparency, as an opaque crop. A frame of a few colours may
  // carry a small table of its own, with the transparent index in it.
  const std::size_t all_colours = gif.images.size() - 2;
  for (std::size_t i = 1; i < gif.images.size(); ++i) {
    const GifImage& im = gif.images[i];
    const std::size_t table = im.local_colours.size();
    const bool wide = table == 32;
    EXPECT_TRUE(table == 0 || wide || (table <= 8 && im.transparent < static_cast<int>(table)))
        << "frame " << i;
    EXPECT_EQ(wide, im.transparent == 16) << "frame " << i;
    EXPECT_LE(im.transparent, 16) << "frame " << i;
    EXPECT_TRUE(i == all_colours || !wide) << "frame " << i;
    EXPECT_TRUE(i != all_colours || wide || im.transparent == -1) << "frame " << i;
  }
  // The first move: one 15x15 square, nothing else.
  EXPECT_EQ(gif.images[1].rect, (PixelRect{10, 300, 15, 15}));
  // The pause: the last move lasts three samples (samples 8-10 at 30 a second).
  EXPECT_EQ(gif.images[8].delay_cs, sample_time_cs(11, 30) - sample_time_cs(8, 30));
  // Two far corners make a frame of the whole screen, all but two pixels
  // of it transparent.
  const GifImage& corners = gif.images[9];
  EXPECT_EQ(corners.rect, (PixelRect{0, 0, 640, 480}));
  EXPECT_EQ(std::count(corners.pixels.begin(), corners.pixels.end(), corners.transparent),
            static_cast<std::ptrdiff_t>(kPixels - 2));
}

// Pixels strewn in two colours of high index over a black screen: with
// the file's table the codes start five bits wide, with a table of four
// of its own (the two, transparent, black) three, which saves more in
// each life of the string table than the table's 12 bytes. It plays
// exactly all the same.
TEST(Recorder, AChangeInAFewColoursOfHighIndexCarriesASmallTableOfItsOwn) {
  std::vector<Picture> pictures(2, Picture(kPixels, 0));
  uint32_t random = 1;
  for (uint8_t& p : pictures[1]) {
    random = random * 1103515245 + 12345;
    const uint32_t r = random >> 16;
    if (r % 3 == 0) p = r % 2 ? 14 : 15;
  }
  Recording r;
  for (const Picture& p : pictures) r.recorder.add_sample(p.data());
  r.recorder.stop();
  const DecodedGif gif = decode(r.file);
  expect_plays(gif, pictures, pictures.size(), 30, "strewn pixels");
  ASSERT_EQ(gif.images.size(), 2u);
  const GifImage& strewn = gif.images[1];
  ASSERT_EQ(strewn.local_colours.size(), 4u);
  EXPECT_GE(strewn.transparent, 0);
  EXPECT_LT(strewn.transparent, 4);
}

struct DelayCase {
  int rate;
  std::vector<int> delays;  // of the first frames, one sample each
};

TEST(Recorder, DelaysCarryTheFractionsSoTheTotalIsExact) {
  const DelayCase cases[] = {
      {30, {3, 3, 4, 3, 3, 4, 3, 3, 4}},
      {50, {2, 2, 2, 2}},
      {24, {4, 4, 4, 4, 4, 5, 4, 4, 4, 4, 4, 5}},
      {7, {14, 14, 14, 15, 14, 14, 15}},
      {45, {2, 2, 2, 2, 3, 2, 2, 2, 3}},
      {1, {100, 100}},
  };
  for (const DelayCase& c : cases) {
    Recording r(c.rate);
    Picture p(kPixels, 0);
    for (std::size_t k = 0; k < c.delays.size(); ++k) {
      p[k] = 9;  // every sample differs from the last
      r.recorder.add_sample(p.data());
    }
    const DecodedGif gif = decode(r.file);
    std::vector<int> delays;
    for (const GifImage& im : gif.images) delays.push_back(im.delay_cs);
    EXPECT_EQ(delays, c.delays) << c.rate << " a second";
  }
  // Over one second at every allowed rate: no delay below the minimum,
  // and the delays sum to exactly 100 centiseconds.
  for (int rate = 1; rate <= kMaxRecordRate; ++rate) {
    int64_t sum = 0;
    for (int k = 0; k < rate; ++k) {
      const int64_t delay = sample_time_cs(k + 1, rate) - sample_time_cs(k, rate);
      EXPECT_GE(delay, kMinDelayCs) << rate;
      sum += delay;
    }
    EXPECT_EQ(sum, 100) << rate;
  }
}

TEST(Recorder, AWindowTakesEverySampleDueByItsClock) {
  using namespace std::chrono_literals;
  Recording r(30);
  auto frame = std::make_unique<Frame>();
  frame->pixels.fill(2);
  const struct {
    std::chrono::nanoseconds elapsed;
    int64_t samples;
  } steps[] = {{0ms, 1}, {33ms, 1}, {34ms, 2}, {1s, 31}};
  for (const auto& step : steps) {
    if (step.elapsed == 1s) frame->pixels[5] = 9;  // shown from the third sample on
    r.recorder.add_frame(*frame, step.elapsed);
    EXPECT_EQ(r.recorder.samples(), step.samples) << step.elapsed.count();
    EXPECT_GT(r.recorder.next_sample_time(), step.elapsed);
  }
  const DecodedGif gif = decode(r.file);
  ASSERT_EQ(gif.images.size(), 2u);
  EXPECT_EQ(gif.images[0].delay_cs, sample_time_cs(2, 30));
  EXPECT_EQ(gif.duration_cs(), sample_time_cs(31, 30));
}

TEST(Recorder, AStillPictureOutlastingTheDelayFieldGetsAHoldFrame) {
  Recording r(1);
  const Picture p(kPixels, 5);
  for (int k = 0; k < 700; ++k) r.recorder.add_sample(p.data());
  const DecodedGif gif = decode(r.file);
  ASSERT_EQ(gif.images.size(), 2u);
  EXPECT_EQ(gif.images[0].delay_cs, 65500);  // whole samples within 65535
  EXPECT_EQ(gif.images[1].rect, (PixelRect{0, 0, 1, 1}));
  EXPECT_EQ(gif.images[1].pixels[0], gif.images[1].transparent);
  EXPECT_EQ(gif.duration_cs(), 70000);
}

TEST(Recorder, SamplesFollowTheTickClockOfAHeadlessRun) {
  struct Case {
    double tick_rate;
    int rate;
    uint32_t ticks;
    int64_t samples;
  };
  // 6,000 ticks at 60 a second are 100 seconds: 3,000 samples at 30.
  const Case cases[] = {{60, 30, 6000, 3000}, {60, 30, 7, 4},  {60, 50, 6000, 5000},
                        {60, 50, 7, 6},       {10, 30, 3, 9},  {60, 7, 60, 7},
                        {60, 1, 61, 2}};
  Screen screen;
  screen.mode = VideoMode::Graphics;
  for (const Case& c : cases) {
    Recording r(c.rate);
    for (uint32_t n = 0; n < c.ticks; ++n) record_tick(r.recorder, screen, n, c.tick_rate);
    EXPECT_EQ(r.recorder.samples(), c.samples) << c.tick_rate << " " << c.rate << " " << c.ticks;
    EXPECT_EQ(decode(r.file).duration_cs(), sample_time_cs(c.samples, c.rate));
  }
}

TEST(Recorder, AFailedWriteLeavesEveryWholeFrameAndIsReportedOnce) {
  const std::vector<Picture> pictures = animation();
  // The file's size after each sample, written without a limit.
  std::vector<uint64_t> sizes;
  uint64_t header = 0;  // an animation of no frames
  {
    Recording r;
    header = r.file.bytes.size();
    for (const Picture& p : pictures) {
      r.recorder.add_sample(p.data());
      sizes.push_back(r.file.bytes.size());
    }
  }
  const uint64_t limits[] = {header, header + 1, sizes[0] - 1, sizes[0],
                             sizes[0] + 1, sizes[3] + 7, sizes[9] - 1, sizes[12] + 1};
  for (bool crash : {false, true})
    for (uint64_t limit : limits) {
      const std::string what = std::string(crash ? "crash" : "full disk") + " at " +
                               std::to_string(limit);
      Recording r(30, limit, crash);
      ASSERT_TRUE(r.started) << what;
      testing::internal::CaptureStderr();
      for (const Picture& p : pictures) r.recorder.add_sample(p.data());
      const std::string messages = testing::internal::GetCapturedStderr();
      EXPECT_TRUE(r.recorder.failed()) << what;
      EXPECT_FALSE(r.recorder.recording()) << what;
      EXPECT_EQ(messages,
                "moirelight: recording stopped: cannot write memory.gif: No space left on "
                "device\n")
          << what;
      // The samples before the first that did not fit are all there.
      std::size_t kept = 0;
      while (sizes[kept] <= limit) ++kept;
      expect_file_plays(r.file, pictures, kept, 30, what);
    }
}

TEST(Recorder, ARecordingThatCannotStartSaysWhy) {
  Recording r(30, 50);  // less than the header
  EXPECT_FALSE(r.started);
  EXPECT_FALSE(r.recorder.recording());
  std::string error;
  Recorder directory;
  EXPECT_FALSE(directory.start("/", error));
  EXPECT_EQ(error, "cannot write /: Is a directory");
}

}  // namespace
}  // namespace ml
