// The routes between the title, pattern and text screens, and the exit.
#include <gtest/gtest.h>

#include <algorithm>

#include "script_run.hpp"

namespace ml {
namespace {

using test::ScriptRun;

TEST(Routes, ProgramStartsWithGettersThenGraphicsModeThenTitle) {
  ScriptRun run(7, "", 1);
  auto l = run.lines();
  ASSERT_GE(l.size(), 6u);
  EXPECT_EQ(l[0], "gfx_get_color");
  EXPECT_EQ(l[1], "gfx_get_line_style");
  EXPECT_EQ(l[2], "gfx_get_fill_mask");
  EXPECT_EQ(l[3], "gfx_set_video_mode 18");
  EXPECT_EQ(l[4], "gfx_get_text_settings");
  EXPECT_EQ(run.engine->screen_shown(), EngineScreen::Title);
  EXPECT_EQ(run.status, 0);
}

TEST(Routes, EnterOnTitleClearsAndEntersTheFrameLoopWithAutoDesign) {
  ScriptRun run(7, "Enter", 2);
  auto l = run.lines();
  auto key = std::find(l.begin(), l.end(), "key 13");
  ASSERT_NE(key, l.end());
  EXPECT_EQ(*(key + 1), "gfx_clear_screen 0");
  EXPECT_EQ(*(key + 2), "gfx_set_view_origin 319 239");
  EXPECT_EQ(*(key + 3), "tick 2");
  EXPECT_EQ(run.engine->auto_designer().state, AutoDesigner::kRunning);
  EXPECT_EQ(run.engine->screen_shown(), EngineScreen::Pattern);
}

TEST(Routes, TitleIgnoresEscAndPrintableKeysButTakesTabSemicolonAsF1) {
  ScriptRun ignored(7, "Esc @2 a @3 Space", 10);
  EXPECT_EQ(ignored.engine->screen_shown(), EngineScreen::Title);
  EXPECT_EQ(ignored.count("tick "), 10u);

  ScriptRun tab(7, "Tab ;", 5);
  EXPECT_EQ(tab.engine->screen_shown(), EngineScreen::Options);
  EXPECT_EQ(tab.engine->flags().options, 1);
}

TEST(Routes, OptionsFromTitleReturnsToTheTitleWithoutRandomisingAgain) {
  ScriptRun once(7, "", 1);
  const auto draws_at_title = once.engine->random().draws();
  ScriptRun run(7, "F1 Enter", 3);
  // Title drawn twice, one randomisation: the draws are the first title's
  // 16 + 3, the second title's 16 + 3 per sparkle, and nothing more.
  EXPECT_EQ(run.count("gfx_get_text_settings"), 2u);
  EXPECT_EQ(run.count("gfx_set_video_mode 3"), 1u);
  EXPECT_EQ(run.engine->screen_shown(), EngineScreen::Title);
  EXPECT_EQ(run.engine->random().draws(), draws_at_title + 16 + 3 + 3);
}

TEST(Routes, OptionsFromTheFrameLoopResumesThePattern) {
  ScriptRun run(7, "Enter @50 H @80 F1 Enter", 120);
  EXPECT_EQ(run.engine->screen_shown(), EngineScreen::Pattern);
  EXPECT_EQ(run.engine->auto_designer().state, AutoDesigner::kOff);
  // H's elements are still the ones on.
  EXPECT_EQ(run.engine->pattern().records[cat_e(2)].active, 1);
  EXPECT_EQ(run.engine->pattern().records[cat_e(44)].active, 1);
  // The title is not shown again, and the mode came back without a clear of
  // the pattern state: one graphics mode selection after the text mode.
  EXPECT_EQ(run.count("gfx_get_text_settings"), 1u);
  EXPECT_EQ(run.count("gfx_set_video_mode 18"), 2u);
}

TEST(Routes, OptionsFromTheExitScreenResumesThePatternNotANewRun) {
  ScriptRun run(7, "Enter @50 U @60 Esc F1 Enter", 100);
  EXPECT_EQ(run.engine->auto_designer().state, AutoDesigner::kOff);
  EXPECT_EQ(run.engine->pattern().records[cat_e(45)].active, 1);
}

TEST(Routes, EnterOnExitOrClosingScreenStartsANewAutoRun) {
  for (const char* script : {"Enter @50 U @60 Esc Enter", "Enter @50 U @60 Esc Y Enter"}) {
    ScriptRun run(7, script, 100);
    EXPECT_EQ(run.engine->auto_designer().state, AutoDesigner::kRunning) << script;
    EXPECT_EQ(run.engine->screen_shown(), EngineScreen::Pattern) << script;
    int active_pool = 0;
    for (int n = 1; n <= 75; ++n) active_pool += run.engine->pattern().records[cat_e(n)].active;
    EXPECT_EQ(active_pool, 5) << script;
  }
}

TEST(Routes, ExitScreenIgnoresOtherKeysAndAnswersBothCasesOfY) {
  ScriptRun ignored(7, "Enter @5 Esc N n Esc Space #0 #65");
  EXPECT_EQ(ignored.engine->screen_shown(), EngineScreen::Exit);
  for (const char* script : {"Enter @5 Esc Y y", "Enter @5 Esc y Y", "Enter @5 Esc #0 #89 #0 #121"}) {
    ScriptRun run(7, script);
    EXPECT_EQ(run.status, 0) << script;
    EXPECT_EQ(run.engine->screen_shown(), EngineScreen::Ended) << script;
    EXPECT_EQ(run.count("wait 1000"), 2u) << script;
  }
}

TEST(Routes, QuittingWaitsTwiceAndRestoresTheStartState) {
  ScriptRun run(7, "Enter @600 H @1200 Esc Y Y");
  auto l = run.lines();
  ASSERT_GE(l.size(), 5u);
  const std::vector<std::string> tail(l.end() - 6, l.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"key 89", "wait 1000", "gfx_set_color 15",
                                            "gfx_set_line_style 65535",
                                            "gfx_set_video_mode -1", "exit 0"}));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.count("wait 1000"), 2u);
  EXPECT_EQ(run.count("tick "), 1200u);
}

TEST(Routes, RestartsDoNotGrowAnything) {
  // Round and round through the text screens: the engine's stack and state
  // stay the same size; only the ticks go on.
  std::string script = "Enter";
  for (int i = 0; i < 200; ++i) script += " @" + std::to_string(10 + i * 10) + " F1 Enter";
  ScriptRun run(7, script, 2100);
  EXPECT_EQ(run.engine->screen_shown(), EngineScreen::Pattern);
  EXPECT_EQ(run.count("gfx_set_video_mode 3"), 200u);
}

TEST(Ticks, EveryFrameStartAndSparkleIsOneTick) {
  ScriptRun run(7, "@3 Enter", 10);
  EXPECT_EQ(run.count("tick "), 10u);
  // Ticks 1-3 are sparkles; the Enter read at the end of tick 3.
  for (uint32_t t = 1; t <= 3; ++t)
    EXPECT_EQ(run.tick_lines(t)[1].rfind("gfx_graphic_text", 0), 0u) << t;
}

TEST(Ticks, AReadThatWaitsTakesTheNextGroupAtOnce) {
  // Tab waits for its second character; the ';' scheduled at tick 50 comes
  // at once, without a tick passing.
  ScriptRun run(7, "Enter @5 Tab @50 ;", 20);
  EXPECT_EQ(run.engine->screen_shown(), EngineScreen::Options);
  EXPECT_EQ(run.engine->ticks(), 5u);
}

}  // namespace
}  // namespace ml
