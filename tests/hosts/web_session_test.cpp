// The web page's runs without a browser: scripted runs as the headless
// runner's, interactive sessions whose logged keys replay them exactly,
// replays paced, and the window's pacing rules on the page's clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "gfx/frame.hpp"
#include "keyboard/pc_keyboard.hpp"
#include "tests/engine/script_run.hpp"
#include "web/session/web_session.hpp"

namespace ml {
namespace {

int64_t fake_now = 0;
int64_t still_clock() { return fake_now; }
// Every look at it moves on a millisecond: budgets run out quickly.
int64_t hasty_clock() { return fake_now += 1'000'000; }

constexpr int64_t kFrameNs = 1'000'000'000 / 60;

// The pictures the two screens show.
bool same_screen(const Engine& a, const Engine& b) {
  static Frame fa, fb;
  compose_frame(a.gfx().screen(), true, fa);
  compose_frame(b.gfx().screen(), true, fb);
  return a.gfx().screen().mode == b.gfx().screen().mode && fa.pixels == fb.pixels;
}

TEST(WebSession, ScriptedRunsInSlicesEndLikeTheHeadlessRunner) {
  struct Case {
    uint16_t seed;
    const char* keys;
    uint32_t ticks;
  };
  const Case cases[] = {
      {1, "", 200}, {3, "@5 Enter @40 H @90 f", 300}, {4, "Enter @100 F1", 150},
      {6, "Enter @60 Esc Y", 100}, {8, "Enter @50 Esc Y Y", 5000}, {9, "Enter @30 F1", 0},
  };
  for (const Case& c : cases) {
    WebSession web;
    std::string error;
    ASSERT_TRUE(web.open(c.seed, c.keys, WebMode::Scripted, c.ticks, hasty_clock, error));
    int slices = 1;
    while (web.run_scripted(5'000'000) == WebState::Running) ++slices;
    test::ScriptRun native(c.seed, c.keys, c.ticks ? std::optional(c.ticks) : std::nullopt);
    EXPECT_GT(slices, 1) << c.keys;
    EXPECT_EQ(web.engine().ticks(), native.engine->ticks()) << c.keys;
    EXPECT_TRUE(same_screen(web.engine(), *native.engine)) << c.keys;
    EXPECT_EQ(web.exited(), native.status == 0 && native.engine->screen_shown() ==
                                                      EngineScreen::Ended)
        << c.keys;
  }
}

TEST(WebSession, ABadScriptIsTheCommandLinesError) {
  WebSession web;
  std::string error;
  EXPECT_FALSE(web.open(1, "Enter Fnord", WebMode::Scripted, 0, still_clock, error));
  EXPECT_EQ(error, "--keys: bad key script token 'Fnord': not a key name");
}

// Runs `frames` display refreshes, 60 a second unless `frame_ns` says
// otherwise; returns the ticks they ran.
uint32_t run_frames(WebSession& web, int frames, int64_t frame_ns = kFrameNs) {
  const uint32_t before = web.engine().ticks();
  for (int i = 0; i < frames; ++i) {
    fake_now += frame_ns;
    web.advance(frame_ns / 2);
  }
  return web.engine().ticks() - before;
}

void press(WebSession& web, uint16_t usage, char32_t ch = 0, uint8_t mods = 0) {
  web.key_down(usage, ch, ch, mods);
}

TEST(WebSession, AnInteractiveSessionReplaysExactlyFromItsScript) {
  // Keys at odd moments: on the title, in patterns, two at once on the
  // options screen (the second meets the frame loop), in the exit
  // screen's wait, and more than the PC's buffer holds in one go.
  fake_now = 0;
  WebSession live;
  std::string error;
  ASSERT_TRUE(live.open(17, "", WebMode::Interactive, 0, still_clock, error));
  run_frames(live, 20);
  press(live, hid::kEnter);
  run_frames(live, 40);
  press(live, hid::kA + 7, 'h');
  run_frames(live, 1);
  press(live, hid::kF1);
  run_frames(live, 3);
  press(live, hid::kEnter);
  press(live, hid::kA + 3, 'D', kModShift);
  run_frames(live, 30);
  for (int i = 0; i < 20; ++i) press(live, hid::kA + 16, 'q');  // 15 fit
  run_frames(live, 30);
  press(live, hid::kEscape);
  run_frames(live, 2);
  press(live, hid::kEnter);
  run_frames(live, 25);
  const std::string script = live.session_script();
  EXPECT_EQ(std::count(script.begin(), script.end(), 'q'), 15) << script;

  test::ScriptRun replay(17, script, live.engine().ticks());
  EXPECT_EQ(replay.engine->ticks(), live.engine().ticks()) << script;
  EXPECT_TRUE(same_screen(*replay.engine, live.engine())) << script;

  // And paced, as a shared link plays it, to the same tick.
  WebSession paced;
  ASSERT_TRUE(paced.open(17, script, WebMode::Replay, live.engine().ticks(), still_clock, error));
  EXPECT_FALSE(paced.takes_real_keys());
  while (paced.state() == WebState::Running) run_frames(paced, 1);
  EXPECT_TRUE(same_screen(paced.engine(), live.engine())) << script;
  EXPECT_EQ(paced.session_script(), script);
}

TEST(WebSession, AReplayTakesRealKeysOnceItsScriptIsUsedUp) {
  fake_now = 0;
  WebSession web;
  std::string error;
  ASSERT_TRUE(web.open(2, "@10 Enter @50 k", WebMode::Replay, 0, still_clock, error));
  run_frames(web, 20);
  press(web, hid::kA + 25, 'z');  // ignored: the replay is not over
  EXPECT_FALSE(web.takes_real_keys());
  run_frames(web, 40);
  EXPECT_TRUE(web.takes_real_keys());
  press(web, hid::kA + 23, 'x');
  run_frames(web, 2);
  const std::string script = web.session_script();
  EXPECT_EQ(script.substr(0, 15), "@10 Enter @50 k");
  EXPECT_EQ(script.back(), 'x');
  EXPECT_EQ(script.find('z'), std::string::npos);
}

TEST(WebSession, TicksComeAtSixtyASecondWhateverTheRefreshAndNeverRace) {
  fake_now = 0;
  WebSession web;
  std::string error;
  ASSERT_TRUE(web.open(5, "Enter", WebMode::Interactive, 0, still_clock, error));
  const auto ticks_over = [&](int64_t frame_ns, int frames) {
    return run_frames(web, frames, frame_ns);
  };
  ticks_over(kFrameNs, 10);
  EXPECT_NEAR(ticks_over(1'000'000'000 / 144, 144), 60, 1);
  EXPECT_NEAR(ticks_over(1'000'000'000 / 120, 240), 120, 1);
  // A background tab: no frames for ten seconds, then a tenth of a second
  // of backlog at most.
  fake_now += 10'000'000'000;
  EXPECT_LE(ticks_over(kFrameNs, 1), 7u);
  EXPECT_NEAR(ticks_over(kFrameNs, 60), 60, 1);

  web.toggle_pause();
  EXPECT_EQ(ticks_over(kFrameNs, 60), 0u);
  web.toggle_pause();
  EXPECT_EQ(web.change_rate(false), 30);
  EXPECT_NEAR(ticks_over(kFrameNs, 120), 60, 1);
}

}  // namespace
}  // namespace ml
