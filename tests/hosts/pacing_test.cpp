#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "present/layout.hpp"
#include "present/scaling_choice.hpp"
#include "present/present_timing.hpp"
#include "run/pacing.hpp"

namespace ml {
namespace {

constexpr int64_t kSecondNs = 1'000'000'000;

// Ticks taken at each of `presents` presents `refresh_hz` apart, every
// present `jitter_ns` early or late in turn, as vsync timestamps wobble.
std::vector<int> ticks_per_present(double rate_hz, double refresh_hz, int presents,
                                   int64_t jitter_ns = 0, int64_t start_ns = 5 * kSecondNs) {
  TickSchedule schedule(rate_hz, start_ns);
  std::vector<int> counts;
  for (int i = 0; i < presents; ++i) {
    const int64_t now = start_ns + std::llround(i * 1e9 / refresh_hz) + (i % 2 ? jitter_ns : -jitter_ns);
    int n = 0;
    while (schedule.take(now)) ++n;
    counts.push_back(n);
  }
  return counts;
}

int total(const std::vector<int>& v) {
  int sum = 0;
  for (int n : v) sum += n;
  return sum;
}

TEST(Pacing, TicksPerPresentFollowTheRateAtEveryRefresh) {
  struct Case {
    double rate_hz, refresh_hz;
    int fewest, most;  // ticks at one present, once running
  };
  const Case cases[] = {
      {60, 60, 1, 1},   {60, 30, 2, 2},  {60, 144, 0, 1}, {30, 60, 0, 1},   {30, 144, 0, 1},
      {120, 60, 2, 2},  {144, 144, 1, 1}, {144, 60, 2, 3}, {1000, 60, 16, 17}, {7.5, 30, 0, 1},
  };
  for (const Case& c : cases) {
    const int presents = static_cast<int>(c.refresh_hz) * 10 + 1;  // ten seconds
    const std::vector<int> counts = ticks_per_present(c.rate_hz, c.refresh_hz, presents);
    for (std::size_t i = 1; i < counts.size(); ++i) {
      EXPECT_GE(counts[i], c.fewest) << c.rate_hz << " at " << c.refresh_hz << " Hz, present " << i;
      EXPECT_LE(counts[i], c.most) << c.rate_hz << " at " << c.refresh_hz << " Hz, present " << i;
    }
    EXPECT_NEAR(total(counts), c.rate_hz * 10, 2) << c.rate_hz << " at " << c.refresh_hz << " Hz";
  }
}

TEST(Pacing, MatchingRatesTakeOneTickPerPresentDespiteJitter) {
  // Presents wobbling by up to 7 ms about the moment each tick falls due.
  for (int64_t jitter_ms : {0, 2, 4, 7}) {
    const std::vector<int> counts = ticks_per_present(60, 60, 600, jitter_ms * 1'000'000);
    for (int n : counts) ASSERT_EQ(n, 1) << "jitter " << jitter_ms << " ms";
  }
}

TEST(Pacing, AStallCatchesUpAFewTicksAndNoMore) {
  for (double rate : {60.0, 144.0, 1000.0}) {
    TickSchedule schedule(rate, 0);
    while (schedule.take(0)) {
    }
    const int64_t after_stall = 5 * kSecondNs;
    int burst = 0;
    while (schedule.take(after_stall)) ++burst;
    const int bound = static_cast<int>(TickSchedule::kMaxLagNs * rate / 1e9) + 2;
    EXPECT_GE(burst, 1) << rate;
    EXPECT_LE(burst, bound) << rate;
    // Then the steady rate again: one period later, one period's ticks.
    int next = 0;
    while (schedule.take(after_stall + static_cast<int64_t>(1e9 / rate))) ++next;
    EXPECT_EQ(next, 1) << rate;
  }
}

TEST(Pacing, RestartDropsTheTimeTheProgramStoodStill) {
  TickSchedule schedule(60, 0);
  while (schedule.take(0)) {
  }
  schedule.restart(3 * kSecondNs);  // a wait of three seconds ended
  int n = 0;
  while (schedule.take(3 * kSecondNs)) ++n;
  EXPECT_EQ(n, 1);
  EXPECT_GT(schedule.next_take_ns(), 3 * kSecondNs);
}

TEST(Pacing, UnpacedTicksAreAlwaysDue) {
  TickSchedule schedule(0, 0);
  EXPECT_TRUE(schedule.unpaced());
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(schedule.take(0));
  EXPECT_LE(schedule.next_take_ns(), 0);
}

TEST(Pacing, RateKeysHalveAndDoubleWithinBounds) {
  EXPECT_EQ(slower_rate(60), 30);
  EXPECT_EQ(slower_rate(1.5), kMinRateHz);
  EXPECT_EQ(slower_rate(kMinRateHz), kMinRateHz);
  EXPECT_EQ(faster_rate(60), 120);
  EXPECT_EQ(faster_rate(5000), 10000);
  EXPECT_EQ(faster_rate(7680), 0);  // beyond the top: unpaced
  EXPECT_EQ(faster_rate(0), 0);
  EXPECT_EQ(slower_rate(0), kMaxRateHz);
  EXPECT_EQ(describe_rate(60), "60 ticks/s");
  EXPECT_EQ(describe_rate(7.5), "7.5 ticks/s");
  EXPECT_EQ(describe_rate(kMinRateHz), "1 tick/s");  // where Ctrl+F11 stops
  EXPECT_EQ(describe_rate(0), "unpaced");
}

TEST(Pacing, BlinkShowsAndHidesAboutTwiceASecond) {
  int changes = 0;
  bool last = blink_visible(0);
  EXPECT_TRUE(last);
  for (int64_t t = 0; t < kSecondNs; t += 1'000'000) {
    if (blink_visible(t) != last) ++changes;
    last = blink_visible(t);
  }
  EXPECT_EQ(changes, 4);  // on, off, on, off, on: 2.2 cycles a second
  EXPECT_EQ(next_blink_change_ns(0), kBlinkHalfPeriodNs);
  EXPECT_NE(blink_visible(next_blink_change_ns(12345)), blink_visible(12345));
}

TEST(Layout, FrameSitsCentredAtWholeMultiples) {
  struct Case {
    int out_w, out_h;
    PixelRect expected;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      {1920, 1080, {320, 60, 1280, 960}},          // a 2x frame on a wide desktop
      {1279, 959, {319, 239, 640, 480}},           // just short of 2x: 1x, centred
      {2560, 1600, {320, 80, 1920, 1440}},         // high-DPI output of a 1280x800 window
      {800, 300, {200, 0, 400, 300}},              // too low: fitted down, 4:3 kept
      {320, 1000, {0, 380, 320, 240}},             // too narrow
      {0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(frame_rect(c.out_w, c.out_h), c.expected) << c.out_w << "x" << c.out_h;

  EXPECT_EQ(initial_window_scale(1920, 1040), 2);
  EXPECT_EQ(initial_window_scale(2560, 1400), 2);
  EXPECT_EQ(initial_window_scale(3840, 2100), 4);
  EXPECT_EQ(initial_window_scale(1024, 600), 1);
  EXPECT_EQ(initial_window_scale(600, 400), 1);
}

TEST(Layout, SharpFillsTheLargest43PictureAndDefaultsWhereWholeMultiplesFallShort) {
  struct Case {
    int out_w, out_h;
    PixelRect sharp;
    int prescale;
    Scaling fitting;
  };
  const Case cases[] = {
      {1366, 768, {171, 0, 1024, 768}, 2, Scaling::Sharp},      // a laptop: 100 % of its height
      {1920, 1080, {240, 0, 1440, 1080}, 3, Scaling::Sharp},    // whole multiples give 89 %
      {1600, 900, {200, 0, 1200, 900}, 2, Scaling::Sharp},
      {1280, 1024, {0, 32, 1280, 960}, 2, Scaling::Integer},    // 2x fills it
      {2560, 1440, {320, 0, 1920, 1440}, 3, Scaling::Integer},  // 3x is exact
      {640, 480, {0, 0, 640, 480}, 1, Scaling::Integer},
      {390, 844, {0, 276, 390, 292}, 1, Scaling::Integer},      // a phone: scaled down either way
      {1170, 2532, {0, 827, 1170, 877}, 2, Scaling::Sharp},     // the same phone in device pixels
      {0, 0, {0, 0, 0, 0}, 1, Scaling::Integer},
  };
  for (const Case& c : cases) {
    const PixelRect r = sharp_frame_rect(c.out_w, c.out_h);
    EXPECT_EQ(r, c.sharp) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(sharp_prescale(r), c.prescale) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(fitting_scaling(c.out_w, c.out_h), c.fitting) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(frame_rect(Scaling::Sharp, c.out_w, c.out_h), r);
    EXPECT_EQ(frame_rect(Scaling::Integer, c.out_w, c.out_h), frame_rect(c.out_w, c.out_h));
  }
  for (Scaling s : {Scaling::Integer, Scaling::Sharp}) EXPECT_EQ(scaling_named(scaling_name(s)), s);
  EXPECT_FALSE(scaling_named("Sharp"));
}

TEST(Layout, AChosenFillHoldsEverywhereAndTheKeyChoosesTheOther) {
  ScalingChoice fitting;
  EXPECT_EQ(fitting.for_output(1366, 768), Scaling::Sharp);
  EXPECT_EQ(fitting.for_output(1280, 1024), Scaling::Integer);
  // Switched on a laptop's screen: whole multiples from then on, on any size.
  fitting.switch_over(1366, 768);
  EXPECT_EQ(fitting.for_output(1366, 768), Scaling::Integer);
  EXPECT_EQ(fitting.for_output(1920, 1080), Scaling::Integer);
  fitting.switch_over(1280, 1024);
  EXPECT_EQ(fitting.for_output(1280, 1024), Scaling::Sharp);

  const ScalingChoice chosen(Scaling::Integer);
  EXPECT_EQ(chosen.for_output(1366, 768), Scaling::Integer);
}

}  // namespace
}  // namespace ml
