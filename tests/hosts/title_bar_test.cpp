/*
 * Checks the window title as a pure function of states set earlier and a time passed in, so no
 * real clock or window is needed. A table of cases sets up a fresh title and compares its text at
 * one moment. A second test steps through twenty seconds and holds each change of text against the
 * time announced beforehand. The last covers the formatting of elapsed time alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "loop/title_bar.hpp"

namespace ml {
namespace {

constexpr int64_t kS = 1'000'000'000;  // a second
const std::string kKeys = std::string("moirelight - ") + TitleBar::kKeys;

// What the title says `at` after a run that `did` things from time 0.
struct Case {
  const char* what;
  bool replaying;
  std::function<void(TitleBar&)> did;
  // An absolute time on the same clock as the times `did` passes in, not a delay after them: a
  // recording begun at 20 s and read at 95.5 s has run 75.5 s, shown as 1:15.
  int64_t at_ns;
  std::string expected;
};

TEST(TitleBar, SaysWhatTheWindowDoes) {
  const std::vector<Case> cases = {
      {"the keys at the start", false, [](TitleBar&) {}, 1 * kS, kKeys},
      {"and then nothing", false, [](TitleBar&) {}, 10 * kS, "moirelight"},
      {"paused", false, [](TitleBar& t) { t.set_paused(true); }, 30 * kS, "moirelight - paused"},
      {"a recording and its length", false,
       [](TitleBar& t) { t.set_recording(true, 20 * kS); }, 95 * kS + kS / 2,
       "moirelight - recording 1:15"},
      {"a recording's start is kept while it goes on", false,
       [](TitleBar& t) {
         t.set_recording(true, 20 * kS);
         // Still recording, so this must not move the start: read at 27 s, the length is 27 - 20 =
         // 7 s.
         t.set_recording(true, 50 * kS);
       },
       27 * kS, "moirelight - recording 0:07"},
      {"a stopped recording is gone", false,
       [](TitleBar& t) {
         t.set_recording(true, 20 * kS);
         t.set_recording(false, 30 * kS);
       },
       31 * kS, "moirelight"},
      {"a saved picture, for a moment", false,
       [](TitleBar& t) { t.flash("saved moirelight-20261226-071500.png", 20 * kS); },
       22 * kS, "moirelight - saved moirelight-20261226-071500.png"},
      {"and after it", false, [](TitleBar& t) { t.flash("saved x.png", 20 * kS); }, 23 * kS,
       "moirelight"},
      {"a new rate, for a moment", false, [](TitleBar& t) { t.show_rate("120 ticks/s", 20 * kS); },
       21 * kS, "moirelight - 120 ticks/s"},
      {"every state at once, in a fixed order", false,
       [](TitleBar& t) {
         t.set_recording(true, 0);
         t.set_paused(true);
         t.show_rate("30 ticks/s", 3 * kS);
         t.flash("saved a.png", 3 * kS);
       },
       4 * kS, "moirelight - recording 0:04 - paused - 30 ticks/s - saved a.png"},
      {"a replay says so", true, [](TitleBar&) {}, 12 * kS, "moirelight - replaying"},
      {"and when the keyboard takes over", true,
       [](TitleBar& t) { t.set_script_used_up(40 * kS); }, 41 * kS,
       "moirelight - replay over, the keyboard is yours"},
      {"only for a moment", true, [](TitleBar& t) { t.set_script_used_up(40 * kS); }, 44 * kS,
       "moirelight"},
      {"a run that plays nothing never says it", false,
       [](TitleBar& t) { t.set_script_used_up(40 * kS); }, 41 * kS, "moirelight"},
  };
  for (const Case& c : cases) {
    // A new title for each case, started at time 0, keeps states from leaking between cases.
    TitleBar title(0, c.replaying);
    c.did(title);
    EXPECT_EQ(title.text(c.at_ns), c.expected) << c.what;
  }
}

// The window sleeps until the title changes by itself: each change falls
// on a time next_change_ns() named.
TEST(TitleBar, NamesWhenItChangesNext) {
  TitleBar title(0, false);
  title.set_recording(true, 12 * kS + kS / 4);
  title.flash("saved a.png", 13 * kS);
  // The recording is 0.25 s old here, so its clock next turns at 12.25 + 1 = 13.25 s.
  EXPECT_EQ(title.next_change_ns(12 * kS + kS / 2), 13 * kS + kS / 4);
  std::string before = title.text(0);
  int changes = 0;
  for (int64_t t = 0; t < 20 * kS; t += kS / 100) {
    const std::string now = title.text(t);
    if (now != before) {
      ++changes;
      // The change fell within the last 10 ms step, so the time named at the step's start must lie
      // between the two samples, ends included.
      EXPECT_LE(t - kS / 100, title.next_change_ns(t - kS / 100)) << now;
      EXPECT_GE(t, title.next_change_ns(t - kS / 100)) << now;
    }
    before = now;
  }
  // The recording's clock alone turns seven times, from 13.25 s to 19.25 s.
  EXPECT_GT(changes, 6);
}

TEST(TitleBar, ClockText) {
  EXPECT_EQ(clock_text(0), "0:00");
  // One nanosecond short of 8 s: part seconds are dropped, not rounded.
  EXPECT_EQ(clock_text(7 * kS + kS - 1), "0:07");
  EXPECT_EQ(clock_text(754 * kS), "12:34");
  EXPECT_EQ(clock_text(3723 * kS), "1:02:03");
  EXPECT_EQ(clock_text(-kS), "0:00");
}

}  // namespace
}  // namespace ml
