// The frame loop's character and extended-key tables.
#include <gtest/gtest.h>

#include "patterns/key_table.hpp"
#include "script_run.hpp"

namespace ml {
namespace {

using test::ScriptRun;

// Keys arrive at tick 100, well inside the first auto run.
constexpr const char* kPrefix = "Enter @100 ";

// The character after Tab stands for a scan code by its own value: ';' is 59, the scan code of F1,
// and 'G' is 71, the scan code of Home.
TEST(Dispatch, ControlCharactersReadASecondCharacterAsAScanCode) {
  ScriptRun options(3, std::string(kPrefix) + "Tab ;", 150);
  EXPECT_EQ(options.engine->screen_shown(), EngineScreen::Options);

  ScriptRun home(3, std::string(kPrefix) + "Tab G", 150);
  ScriptRun real_home(3, std::string(kPrefix) + "Home", 150);
  EXPECT_EQ(home.engine->auto_designer().state, AutoDesigner::kOff);
  EXPECT_EQ(home.engine->pattern().records[cat_e(37)].active, 1);
  EXPECT_EQ(home.engine->pattern().records[cat_e(42)].active, 1);
  // Equal draw counts show that both spellings went through the same randomising work, not only
  // that the same elements came on.
  EXPECT_EQ(home.engine->random().draws(), real_home.engine->random().draws());
}

TEST(Dispatch, IgnoredExtendedKeysChangeNothing) {
  // This run gets no key at tick 100 and is the yardstick: an ignored key must leave the draws,
  // the colour cursor and the number of clears as they are here.
  ScriptRun plain(3, "Enter", 150);
  std::vector<int> ignored = {0, 1, 15, 30, 58, 69, 70, 74, 76, 78, 135, 200, 255};
  for (int s = 84; s <= 132; ++s) ignored.push_back(s);
  ignored.push_back(-'a');  // Tab then 'a'
  for (int s : ignored) {
    // A negative entry keeps the Tab form; the others are sent as a zero character followed by the
    // code, so 58 becomes "#0 #58".
    std::string key = "Tab a";
    if (s >= 0) key = "#0 #" + std::to_string(s);
    ScriptRun run(3, std::string(kPrefix) + key, 150);
    EXPECT_EQ(run.engine->auto_designer().state, AutoDesigner::kRunning) << key;
    EXPECT_EQ(run.engine->screen_shown(), EngineScreen::Pattern) << key;
    EXPECT_EQ(run.engine->random().draws(), plain.engine->random().draws()) << key;
    EXPECT_EQ(run.engine->pattern().colour_cursor, plain.engine->pattern().colour_cursor) << key;
    EXPECT_EQ(run.count("gfx_clear_screen"), plain.count("gfx_clear_screen")) << key;
  }
}

TEST(Dispatch, EveryPatternKeyEndsAutoDesignAndClearsTheScreen) {
  for (const PatternKeyRow& row : pattern_key_rows()) {
    std::string key = row.extended ? "#0 #" : "#";
    key += std::to_string(row.code);
    ScriptRun run(3, kPrefix + key, 101);
    EXPECT_EQ(run.engine->auto_designer().state, AutoDesigner::kOff) << key;
    EXPECT_EQ(run.count("gfx_clear_screen 0"), 2u) << key;  // title's and the key's
    EXPECT_EQ(run.engine->pattern().records[0].active, 0) << key;
  }
}

TEST(Dispatch, EscOpensTheExitScreenAtOnceAndF1TheOptions) {
  ScriptRun esc(3, std::string(kPrefix) + "Esc", 200);
  EXPECT_EQ(esc.engine->screen_shown(), EngineScreen::Exit);
  // The run could go on to tick 200, yet the count stays at 100, so no further tick passes once
  // Esc is taken.
  EXPECT_EQ(esc.engine->ticks(), 100u);
  ScriptRun f1(3, std::string(kPrefix) + "F1", 200);
  EXPECT_EQ(f1.engine->screen_shown(), EngineScreen::Options);
}

TEST(Dispatch, OneKeyPerFrame) {
  // Two pattern keys delivered together are taken in consecutive frames.
  ScriptRun run(3, std::string(kPrefix) + "! U", 103);
  // If both keys were taken in one frame, both clears would fall in tick 100 and tick 101 would
  // not end with one.
  const auto t100 = run.tick_lines(100), t101 = run.tick_lines(101);
  EXPECT_EQ(t100.back(), "gfx_clear_screen 0");
  EXPECT_EQ(t101.back(), "gfx_clear_screen 0");
  EXPECT_EQ(run.engine->pattern().records[cat_e(45)].active, 1);
  EXPECT_EQ(run.engine->pattern().records[cat_e(1)].active, 0);
}

TEST(Dispatch, LineStyleIsSetAtTheLoopHeadOnlyWhenItChanges) {
  // ')' asks for line style 5; 'U' goes back to the start-up style.
  ScriptRun run(3, std::string(kPrefix) + ") @110 ) @120 U", 130);
  auto l = run.lines();
  std::vector<std::string> styles;
  for (auto& s : l)
    if (s.rfind("gfx_set_line_style", 0) == 0) styles.push_back(s);
  // Three keys give only two calls, because the ')' at tick 110 asks for the style already in
  // force and adds no line.
  EXPECT_EQ(styles, (std::vector<std::string>{"gfx_set_line_style 43690",
                                              "gfx_set_line_style 65535"}));
  // Set right after the clear, before the next tick.
  const auto t100 = run.tick_lines(100);
  EXPECT_EQ(run.tick_lines(101).size() > 0, true);
  EXPECT_EQ(t100.back(), "gfx_set_line_style 43690");
}

}  // namespace
}  // namespace ml
