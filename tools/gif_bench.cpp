// Measures the recorder on a headless run: drives the engine tick by tick,
// takes the samples a --record run takes, and times only the recorder's
// work on them. The same samples also go out as plain full frames of 16
// colours, the input the external optimisers are measured on, and, for
// each WebP effort asked for, through the WebP encoder on this thread.
//
//   gif_bench SEED TICKS RATE 'KEY SCRIPT' OUT_DIR [EFFORT,EFFORT...]
//
// Writes OUT_DIR/ours.gif, OUT_DIR/full.gif and OUT_DIR/ours-EFFORT.webp,
// checks that ours.gif plays exactly the frames of full.gif, and prints
// one line of key=value figures.
#include <gif_lib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gfx/frame.hpp"
#include "headless/headless_runner.hpp"
#include "run/engine_driver.hpp"
#include "run/key_script.hpp"
#include "present/present_timing.hpp"
#include "capture/recorder.hpp"
#include "capture/formats/webp_encoder.hpp"
#include "gfx/vga_palette.hpp"
#include "shell/engine.hpp"
#include "tests/hosts/gif_test_support.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Every sample a full 640x480 frame over a 16-colour table, no
// transparency, each with its own delay.
class FullFrameGif {
 public:
  explicit FullFrameGif(const std::string& path) {
    int err = 0;
    gif_ = EGifOpenFileName(path.c_str(), false, &err);
    if (!gif_) return;
    EGifSetGifVersion(gif_, true);
    GifColorType colours[16];
    for (int i = 0; i < 16; ++i) {
      const ml::Rgb8 c = ml::palette_rgb(i);
      colours[i] = {c.r, c.g, c.b};
    }
    ColorMapObject* map = GifMakeMapObject(16, colours);
    EGifPutScreenDesc(gif_, 640, 480, 6, 0, map);
    GifFreeMapObject(map);
    static constexpr uint8_t kApp[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static constexpr uint8_t kLoop[] = {1, 0, 0};
    EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif_, sizeof kApp, kApp);
    EGifPutExtensionBlock(gif_, sizeof kLoop, kLoop);
    EGifPutExtensionTrailer(gif_);
  }
  ~FullFrameGif() { close(); }
  void close() {
    int err = 0;
    if (gif_) EGifCloseFile(gif_, &err);
    gif_ = nullptr;
  }
  bool ok() const { return gif_ != nullptr; }
  void add(const uint8_t* pixels, int delay_cs) {
    GraphicsControlBlock gcb{DISPOSE_DO_NOT, false, delay_cs, NO_TRANSPARENT_COLOR};
    GifByteType block[4];
    EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE,
                     static_cast<int>(EGifGCBToExtension(&gcb, block)), block);
    EGifPutImageDesc(gif_, 0, 0, 640, 480, false, nullptr);
    line_.assign(pixels, pixels + 640 * 480);
    EGifPutLine(gif_, line_.data(), 640 * 480);
  }

 private:
  GifFileType* gif_ = nullptr;
  std::vector<GifPixelType> line_;
};

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Both files read back with giflib and played: at every sample's time the
// recording shows what the plain frames show.
bool plays_the_same(const std::string& ours_path, const std::string& full_path, int64_t samples,
                    int rate) {
  ml::test::DecodedGif ours, full;
  std::string error;
  if (!ml::test::decode_gif(ml::test::read_file(ours_path), ours, error) ||
      !ml::test::decode_gif(ml::test::read_file(full_path), full, error)) {
    std::fprintf(stderr, "gif_bench: %s\n", error.c_str());
    return false;
  }
  ml::test::GifPlayer ours_player(ours), full_player(full);
  for (int64_t k = 0; k < samples; ++k) {
    const int64_t at = ml::sample_time_cs(k, rate);
    const uint8_t* got = ours_player.at(at);
    const uint8_t* want = full_player.at(at);
    const std::string difference =
        got && want ? ml::test::first_difference(got, want) : "past the end";
    if (!difference.empty()) {
      std::fprintf(stderr, "gif_bench: sample %lld: %s\n", static_cast<long long>(k),
                   difference.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) {
    std::fprintf(stderr, "usage: gif_bench SEED TICKS RATE 'KEY SCRIPT' OUT_DIR [EFFORTS]\n");
    return 2;
  }
  const auto seed = static_cast<uint16_t>(std::atoi(argv[1]));
  const auto ticks = static_cast<uint32_t>(std::atol(argv[2]));
  const int rate = std::atoi(argv[3]);
  const std::string dir = argv[5];
  constexpr double kTickRate = 60;

  std::vector<ml::ScheduledKey> keys;
  std::string error;
  if (!ml::parse_key_script(argv[4], keys, error)) {
    std::fprintf(stderr, "gif_bench: %s\n", error.c_str());
    return 2;
  }
  ml::Recorder recorder(rate);
  if (!recorder.start(dir + "/ours.gif", error)) {
    std::fprintf(stderr, "gif_bench: %s\n", error.c_str());
    return 1;
  }
  FullFrameGif full(dir + "/full.gif");
  if (!full.ok()) return 1;
  struct Webp {
    int effort;
    std::unique_ptr<ml::WebpEncoder> encoder;
    Clock::duration time{};
  };
  std::vector<Webp> webps;
  for (const char* at = argc == 7 ? argv[6] : ""; *at;) {
    char* end = nullptr;
    const int effort = static_cast<int>(std::strtol(at, &end, 10));
    Webp w{effort, std::make_unique<ml::WebpEncoder>(rate, effort)};
    auto sink = ml::open_file_sink(dir + "/ours-" + std::to_string(effort) + ".webp", error);
    if (!sink || w.encoder->open(std::move(sink)) != 0) return 1;
    webps.push_back(std::move(w));
    at = *end == ',' ? end + 1 : end;
  }

  ml::EngineDriver driver({.seed = seed, .keys = std::move(keys), .tick_limit = 0});
  const ml::Engine* engine = &driver.engine();
  auto frame = std::make_unique<ml::Frame>();
  Clock::duration ours{}, plain{};
  // One sample of the screen as it stands, into every encoder.
  const auto take_sample = [&] {
    const int64_t k = recorder.samples();
    ml::compose_frame(engine->gfx().screen(),
                      ml::blink_visible(recorder.next_sample_time().count()), *frame);
    const auto t0 = Clock::now();
    recorder.add_frame(*frame);
    const auto t1 = Clock::now();
    full.add(frame->pixels.data(), static_cast<int>(ml::sample_time_cs(k + 1, rate) -
                                                    ml::sample_time_cs(k, rate)));
    ours += t1 - t0;
    plain += Clock::now() - t1;
    for (Webp& w : webps) {
      const auto w0 = Clock::now();
      if (w.encoder->add(frame->pixels.data(), k) != 0) return false;
      w.time += Clock::now() - w0;
    }
    return true;
  };
  for (uint32_t n = 0; n < ticks; ++n) {
    driver.set_tick_limit(n);
    ml::drive_headless(driver);
    // The samples due before tick n + 1 ends, as a --record run takes them.
    const auto due = static_cast<int64_t>(std::ceil((n + 1.0) * rate / kTickRate));
    while (recorder.samples() < due)
      if (!take_sample()) return 1;
  }
  // And as it does, one more of the screen the last tick leaves.
  driver.set_tick_limit(ticks);
  ml::drive_headless(driver);
  if (!take_sample()) return 1;
  recorder.stop();
  full.close();
  const bool exact =
      plays_the_same(dir + "/ours.gif", dir + "/full.gif", recorder.samples(), rate);
  const auto samples = static_cast<double>(recorder.samples());
  std::printf(
      "samples=%lld seconds=%.2f ours_ms_per_frame=%.4f full_ms_per_frame=%.4f exact=%d\n",
      static_cast<long long>(recorder.samples()),
      static_cast<double>(ml::sample_time_cs(recorder.samples(), rate)) / 100,
      seconds(ours) * 1000 / samples, seconds(plain) * 1000 / samples, exact ? 1 : 0);
  for (Webp& w : webps) {
    w.encoder->finish();
    std::printf("webp_%d_ms_per_frame=%.4f\n", w.effort, seconds(w.time) * 1000 / samples);
  }
  return recorder.failed() || !exact ? 1 : 0;
}
