// One key script through every host's adapter that runs here without a
// display: the headless runner, the window loop and the screensaver loop
// with a window of the test's own and a clock that moves only while they
// wait, and the page's replayed runs. Every picture any of them shows is
// the headless run's picture at the same tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gfx/frame.hpp"
#include "headless/headless_runner.hpp"
#include "present/present_timing.hpp"
#include "run/engine_driver.hpp"
#include "loop/saver_loop.hpp"
#include "web/session/web_session.hpp"
#include "loop/window_recording.hpp"
#include "loop/window_loop.hpp"

namespace ml {
namespace {

int64_t fake_now = 0;
int64_t fake_clock() { return fake_now; }
constexpr int64_t kSecondNs = 1'000'000'000;

// Waits move the clock on, a second at most, as the real loops wait.
void wait_for(int64_t wait_ns) { fake_now += std::clamp<int64_t>(wait_ns, 0, kSecondNs); }

uint64_t picture_of(const Frame& frame) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (uint8_t p : frame.pixels) h = (h ^ p) * 1099511628211ull;
  return h;
}

// The screen with blinking text shown and hidden.
struct Pictures {
  uint64_t blink_on = 0, blink_off = 0;
  bool has(uint64_t picture) const { return picture == blink_on || picture == blink_off; }
};
Pictures pictures_of(const Engine& engine) {
  static Frame frame;
  Pictures p;
  compose_frame(engine.gfx().screen(), true, frame);
  p.blink_on = picture_of(frame);
  compose_frame(engine.gfx().screen(), false, frame);
  p.blink_off = picture_of(frame);
  return p;
}

std::vector<ScheduledKey> keys_of(const std::string& script) {
  std::vector<ScheduledKey> keys;
  std::string error;
  EXPECT_TRUE(parse_key_script(script, keys, error)) << error;
  return keys;
}

// The headless run's picture after every tick, by tick.
std::map<uint32_t, Pictures> headless_pictures(uint16_t seed, const std::string& script,
                                               uint32_t ticks) {
  EngineDriver driver({.seed = seed, .keys = keys_of(script), .tick_limit = ticks});
  std::map<uint32_t, Pictures> pictures;
  while (driver.run_to_next_tick()) pictures[driver.engine().ticks()] = pictures_of(driver.engine());
  pictures[driver.engine().ticks()] = pictures_of(driver.engine());
  return pictures;
}

// What an adapter showed: the tick and the picture of each present.
using Shown = std::vector<std::pair<uint32_t, uint64_t>>;

void expect_headless_pictures(const Shown& shown, const std::map<uint32_t, Pictures>& headless,
                              uint32_t ticks, const char* who) {
  // Presents come once a refresh at most and ticks at 60 a second: most
  // ticks are seen, up to the last or the one before it (a window closes
  // as the run ends, with no present after the last tick).
  EXPECT_GT(shown.size(), ticks / 2) << who;
  ASSERT_FALSE(shown.empty()) << who;
  EXPECT_GE(shown.back().first + 1, ticks) << who;
  uint32_t last = 0;
  for (const auto& [tick, picture] : shown) {
    EXPECT_GE(tick, last) << who;
    last = tick;
    ASSERT_TRUE(headless.count(tick)) << who << " tick " << tick;
    EXPECT_TRUE(headless.at(tick).has(picture)) << who << " at tick " << tick;
  }
}

class FakeWindow final : public WindowView {
 public:
  explicit FakeWindow(const EngineDriver& driver) : driver_(driver) {}
  void present(const Frame& frame) override {
    shown.emplace_back(driver_.engine().ticks(), picture_of(frame));
  }
  void toggle_fullscreen() override {}
  Scaling switch_scaling() override { return Scaling::Sharp; }
  void set_title(const std::string&) override {}
  int refresh_hz() const override { return 60; }
  void take_events(int64_t wait_ns, WindowLoop&) override { wait_for(wait_ns); }
  Shown shown;

 private:
  const EngineDriver& driver_;
};

class FakeSaverView final : public SaverView {
 public:
  explicit FakeSaverView(const EngineDriver& driver) : driver_(driver) {}
  Events wait_until(int64_t until_ns) override {
    wait_for(until_ns - fake_now);
    return {};
  }
  void present(const Frame& frame) override {
    shown.emplace_back(driver_.engine().ticks(), picture_of(frame));
  }
  int refresh_hz() const override { return 60; }
  Shown shown;

 private:
  const EngineDriver& driver_;
};

// Through the title, a pattern key, the options screen and back, and the
// exit screen's new auto design run; no timed waits, so every stop of a
// paced run is at a tick's start.
constexpr uint16_t kSeed = 11;
constexpr const char* kScript = "@5 Enter @40 F @300 F1 @310 Enter @400 h @700 Esc @705 Enter";
constexpr uint32_t kTicks = 900;

TEST(Adapters, EveryHostShowsTheHeadlessPictureOfEachTick) {
  const auto headless = headless_pictures(kSeed, kScript, kTicks);

  {
    fake_now = 0;
    EngineDriver driver({.seed = kSeed, .keys = keys_of(kScript), .tick_limit = kTicks},
                        fake_clock);
    FakeWindow window(driver);
    WindowRecording recording(RecordSettings{}, RecordFormat::Gif, "");
    WindowLoop(driver, window, recording, "").run();
    EXPECT_EQ(driver.end(), DriveEnd::TickLimit);
    expect_headless_pictures(window.shown, headless, kTicks, "window");
  }
  {
    fake_now = 0;
    WebSession page;
    std::string error;
    ASSERT_TRUE(page.open(kSeed, kScript, WebMode::Replay, kTicks, fake_clock, error)) << error;
    Shown shown;
    // One animation frame at a time, the engine given half of it; the page
    // draws the screen as the window composes it.
    Frame frame;
    const auto draw = [&] {
      compose_frame(page.engine().gfx().screen(), blink_visible(fake_now), frame);
      shown.emplace_back(page.engine().ticks(), picture_of(frame));
    };
    while (page.advance(kSecondNs / 120) == WebState::Running) {
      draw();
      fake_now += kSecondNs / 60;
    }
    draw();
    expect_headless_pictures(shown, headless, kTicks, "page");
  }
}

TEST(Adapters, TheScreensaverShowsTheHeadlessAutoDesignRun) {
  // A screensaver's run is auto design mode from Enter before tick 1.
  const auto headless = headless_pictures(kSeed, "Enter", kTicks);
  fake_now = 0;
  EngineDriver driver({.seed = kSeed, .keys = {ScheduledKey{0, 13}}, .tick_limit = kTicks},
                      fake_clock);
  FakeSaverView output(driver);
  run_saver_loop(driver, output);
  expect_headless_pictures(output.shown, headless, kTicks, "screensaver");
}

}  // namespace
}  // namespace ml
