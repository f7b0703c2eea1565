/*
 * Builds the window title from lasting states (pause, replay, a recording's start) and from timed
 * texts that each carry an expiry. No timer runs here: text() compares the expiries with the time
 * passed in, so the caller has to ask again at the time next_change_ns() gives. All times must
 * come from the same clock.
 */
#include "loop/title_bar.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace ml {

namespace {
constexpr int64_t kSecondNs = 1'000'000'000;
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
}  // namespace

TitleBar::TitleBar(int64_t now_ns, bool replaying)
    : keys_{kKeys, now_ns + kKeysNs}, replaying_(replaying) {}

// Called repeatedly with the current state, so only the change to recording stores the time;
// storing it on each call would hold the length at 0:00.
void TitleBar::set_recording(bool recording, int64_t now_ns) {
  if (!recording) {
    recording_since_ns_.reset();
  } else if (!recording_since_ns_) {
    recording_since_ns_ = now_ns;
  }
}

void TitleBar::set_script_used_up(int64_t now_ns) {
  // Lets the first call alone start the notice; repeated calls would keep pushing its end back.
  if (!replaying_) return;
  replaying_ = false;
  replay_over_ = {"replay over, the keyboard is yours", now_ns + kFlashNs};
}

void TitleBar::show_rate(std::string rate, int64_t now_ns) {
  rate_ = {std::move(rate), now_ns + kRateNs};
}

void TitleBar::flash(std::string text, int64_t now_ns) {
  flash_ = {std::move(text), now_ns + kFlashNs};
}

std::string TitleBar::text(int64_t now_ns) const {
  std::string title = kName;
  const auto add = [&title](const std::string& part) { title += " - " + part; };
  if (recording_since_ns_) add("recording " + clock_text(now_ns - *recording_since_ns_));
  if (paused_) add("paused");
  if (replaying_) add("replaying");
  if (showing(replay_over_, now_ns)) add(replay_over_.text);
  if (showing(rate_, now_ns)) add(rate_.text);
  if (showing(flash_, now_ns)) add(flash_.text);
  // The keys only while nothing else has to be said.
  if (title == kName && showing(keys_, now_ns)) add(keys_.text);
  return title;
}

int64_t TitleBar::next_change_ns(int64_t now_ns) const {
  int64_t next = kNever;
  for (const Timed* t : {&keys_, &rate_, &flash_, &replay_over_})
    if (showing(*t, now_ns)) next = std::min(next, t->until_ns);
  if (recording_since_ns_) {
    const int64_t elapsed = now_ns - *recording_since_ns_;
    // The length changes on whole seconds since the start: 2.3 s in, the next change is 0.7 s
    // away.
    next = std::min(next, now_ns + kSecondNs - elapsed % kSecondNs);
  }
  return next;
}

std::string clock_text(int64_t elapsed_ns) {
  // 3723 s is split into 3723 / 3600 = 1, 62 % 60 = 2 and 3723 % 60 = 3.
  const int64_t s = std::max<int64_t>(0, elapsed_ns) / kSecondNs;
  char text[32];
  if (s >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(s / 60),
                  static_cast<long long>(s % 60));
  }
  return text;
}

}  // namespace ml
