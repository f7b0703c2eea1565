// Auto design mode: the first run, the periodic steps and the FIFO's wrap.
#include <gtest/gtest.h>

#include <set>

#include "element_fixture.hpp"
#include "script_run.hpp"
#include "shell/auto_designer.hpp"

namespace ml {
namespace {

struct AutoFixture : test::ElementFixture {
  AutoDesigner a;
  void start() {
    install_startup_pattern(a, pattern, states);
    auto_step(a, states, ctx);
  }
  std::set<int> active_pool() const {
    std::set<int> s;
    for (int n = 1; n <= 75; ++n)
      if (pattern.records[cat_e(n)].active) s.insert(n);
    return s;
  }
};

TEST(AutoDesigner, FirstRunRecruitsFiveDistinctElementsInDrawOrder) {
  AutoFixture f;
  f.random.seed(1234);
  // Predict the recruits from a copy of the generator.
  Random copy = f.random;
  std::vector<int> expected;
  while (expected.size() < 5) {
    int k = copy.below(75) + 1;
    if (std::find(expected.begin(), expected.end(), k) == expected.end()) expected.push_back(k);
  }
  f.start();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(f.a.fifo[1 + i], expected[i]);
  EXPECT_EQ(f.a.record_position, 6);
  EXPECT_EQ(f.a.retire_position, 1);
  EXPECT_EQ(f.active_pool(), std::set<int>(expected.begin(), expected.end()));
  EXPECT_EQ(f.pattern.records[0].active, 1);
  EXPECT_EQ(f.states.sweep.half_size, 238);
  EXPECT_EQ(f.random.state(), copy.state());  // retries consumed draws too
}

TEST(AutoDesigner, StartupPatternResetsStepsAndCyclingButNotColours) {
  AutoFixture f;
  f.pattern.e44_step = 4;
  f.pattern.x3_step = 8;
  f.pattern.line_style_selector = 5;
  f.pattern.records[cat_e(30)].colour = 0;
  f.pattern.records[cat_e(30)].cycling = 0;
  f.pattern.records[cat_x(3)].active = 1;
  install_startup_pattern(f.a, f.pattern, f.states);
  EXPECT_EQ(f.pattern.e44_step, 2);
  EXPECT_EQ(f.pattern.x3_step, 2);
  EXPECT_EQ(f.pattern.line_style_selector, 0);
  EXPECT_EQ(f.pattern.records[cat_e(30)].colour, 0);
  EXPECT_EQ(f.pattern.records[cat_e(30)].cycling, 1);
  EXPECT_EQ(f.pattern.records[cat_e(17)].cycling, 0);  // no colour mode
  EXPECT_EQ(f.pattern.records[cat_x(3)].active, 0);
  EXPECT_EQ(f.a.repeat_counter, 4);
}

TEST(AutoDesigner, PeriodicStepsRetireTheOldestAndWrapAt81) {
  AutoFixture f;
  f.random.seed(99);
  f.start();
  for (int step = 1; step <= 90; ++step) {
    const uint8_t oldest = f.a.fifo[f.a.retire_position];
    const uint8_t record_before = f.a.record_position;
    auto_step(f.a, f.states, f.ctx);
    const uint8_t recorded_at = record_before;
    EXPECT_EQ(f.active_pool().size(), 5u) << step;
    EXPECT_EQ(f.a.record_position, recorded_at == 81 ? 1 : recorded_at + 1) << step;
    // The retired element is off unless it was recruited again at once.
    if (f.a.fifo[recorded_at] != oldest) {
      EXPECT_EQ(f.pattern.records[cat_e(oldest)].active, 0) << step;
    }
  }
  // 5 + 90 recruits: the record position went 6 ... 81, 1 ... 15.
  EXPECT_EQ(f.a.record_position, (5 + 90) % 81 + 1);
  EXPECT_EQ(f.a.retire_position, 90 % 81 + 1);
}

TEST(AutoDesigner, StepComesEvery512FramesInPlaceOfTheElementPass) {
  test::ScriptRun run(5, "Enter", 1100);
  // Auto steps at ticks 513 and 1025: no drawing in those ticks at all.
  EXPECT_TRUE(run.tick_lines(513).empty());
  EXPECT_TRUE(run.tick_lines(1025).empty());
  EXPECT_EQ(run.tick_lines(514).front(), "gfx_set_color 0");  // E0 sweeps again
  EXPECT_EQ(run.engine->auto_designer().frame_counter, 1100 - 1025);
}

TEST(AutoDesigner, FrameCounterStandsStillWhileOffAndContinuesInALaterRun) {
  // U at tick 100 stops the counter at 99; Esc Enter starts a new run.
  test::ScriptRun run(5, "Enter @100 U @200 Esc Enter", 300);
  const auto& a = run.engine->auto_designer();
  EXPECT_EQ(a.state, AutoDesigner::kRunning);
  EXPECT_EQ(a.frame_counter, 99 + (300 - 200));
}

}  // namespace
}  // namespace ml

namespace ml {
namespace {

TEST(AutoDesigner, RecruitsEveryPoolElementAndNeverAnXElement) {
  Engine e(42);
  e.keys().push(13);
  std::array<bool, kElementCount> seen{};
  std::size_t pool_seen = 0;
  while (e.run().event == EngineEvent::TickDue && e.ticks() < 200000 && pool_seen < 75) {
    for (int cat = 1; cat < kElementCount; ++cat) {
      if (e.pattern().records[cat].active != 1 || seen[cat]) continue;
      ASSERT_FALSE(is_x_element(cat)) << cat;
      seen[cat] = true;
      ++pool_seen;
    }
  }
  EXPECT_EQ(pool_seen, 75u) << "after " << e.ticks() << " ticks";
}

}  // namespace
}  // namespace ml
