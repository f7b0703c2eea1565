// What the window's title says as a run goes on, through the window loop
// with a window of the test's own that records every title and presses
// keys at given times, on a clock that moves only while the loop waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "gif_test_support.hpp"
#include "keyboard/pc_keyboard.hpp"
#include "run/engine_driver.hpp"
#include "run/key_script.hpp"
#include "loop/window_recording.hpp"
#include "loop/window_loop.hpp"

namespace ml {
namespace {

// Each test zeroes fake_now, builds an EngineDriver on fake_clock, a TitleWindow and a
// WindowRecording, and lets WindowLoop run to its end before it looks at any title. Time and key
// presses both enter through take_events, which moves fake_now on and hands due presses to the
// loop; set_title collects what the loop says in return. All the tests share fake_now, so it has
// to be zeroed before each run, or presses set for early times would be due at once.
constexpr int64_t kSecondNs = 1'000'000'000;
int64_t fake_now = 0;
int64_t fake_clock() { return fake_now; }

// The time is on the fake clock, counted from the run's zero. List presses in rising time order:
// take_events looks only at the next one, so an early press behind a later one would wait for it.
struct Press {
  int64_t at_ns;
  uint16_t usage;
  uint8_t mods;
};

class TitleWindow final : public WindowView {
 public:
  explicit TitleWindow(std::vector<Press> presses) : presses_(std::move(presses)) {}
  void present(const Frame&) override {}
  void toggle_fullscreen() override {}
  // Scaling starts as Integer, so the first switch answers Sharp and the second Integer again. The
  // fill test's expected order rests on this.
  Scaling switch_scaling() override {
    scaling_ = scaling_ == Scaling::Sharp ? Scaling::Integer : Scaling::Sharp;
    return scaling_;
  }
  void set_title(const std::string& title) override { titles.push_back(title); }
  int refresh_hz() const override { return 60; }
  // Waits are held to between 0 and 1 s, so a negative wait cannot turn the clock back and a very
  // long one still returns. At 0.5 s with a wait of 1 s, a press due at 1 s stops the clock at 1
  // s, not 1.5 s. One press goes out per call, so the loop gets control back between two presses.
  void take_events(int64_t wait_ns, WindowLoop& loop) override {
    const int64_t until = fake_now + std::clamp<int64_t>(wait_ns, 0, kSecondNs);
    if (next_ < presses_.size() && presses_[next_].at_ns <= until) {
      // A press whose time has already passed goes out now, without moving the clock back.
      fake_now = std::max(fake_now, presses_[next_].at_ns);
      loop.key_down(presses_[next_].usage, 0, presses_[next_].mods, false);
      ++next_;
      return;
    }
    fake_now = until;
  }
  // The whole title must match; one with more words does not count.
  bool said(const std::string& title) const {
    return std::find(titles.begin(), titles.end(), title) != titles.end();
  }
  // Some title held `part`, beside whatever else it said.
  bool said_part(const std::string& part) const {
    return std::any_of(titles.begin(), titles.end(),
                       [&](const std::string& t) { return t.find(part) != t.npos; });
  }
  // In the order said, repeats included; the tests rely on that order.
  std::vector<std::string> titles;

 private:
  std::vector<Press> presses_;
  std::size_t next_ = 0;
  Scaling scaling_ = Scaling::Integer;
};

// A script that does not parse fails the test but does not end it, since ASSERT cannot be used in
// a function that returns a value.
std::vector<ScheduledKey> keys_of(const std::string& script) {
  std::vector<ScheduledKey> keys;
  std::string error;
  EXPECT_TRUE(parse_key_script(script, keys, error)) << error;
  return keys;
}

std::string joined(const std::vector<std::string>& titles) {
  std::string all;
  for (const std::string& t : titles) all += "\n  " + t;
  return all;
}

constexpr uint16_t kF5 = hid::kF1 + 4, kF7 = hid::kF1 + 6;

TEST(WindowTitle, ReplayThenTheKeyboard) {
  fake_now = 0;
  EngineDriver driver({.seed = 4, .keys = keys_of("@5 Enter @60 h"), .tick_limit = 600},
                      fake_clock);
  TitleWindow window({});
  WindowRecording recording(RecordSettings{}, RecordFormat::Gif, "");
  WindowLoop(driver, window, recording, "").run();
  ASSERT_FALSE(window.titles.empty());
  EXPECT_EQ(window.titles.front(), "moirelight - replaying");
  const auto over = std::find(window.titles.begin(), window.titles.end(),
                              "moirelight - replay over, the keyboard is yours");
  // This has to stop the test: from the end of the list, the check below would search nothing and
  // pass.
  ASSERT_NE(over, window.titles.end()) << joined(window.titles);
  // Said once: after it, the title never says it replays.
  EXPECT_TRUE(std::none_of(over, window.titles.end(),
                           [](const std::string& t) { return t.find("replaying") != t.npos; }))
      << joined(window.titles);
}

TEST(WindowTitle, PicturesAndRecordingsSayWhatBecameOfThem) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("window_title_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  fake_now = 0;
  EngineDriver driver({.seed = 4, .keys = {}, .tick_limit = 1200}, fake_clock);
  // A picture, a recording of 3 s, and the same into a folder that is gone.
  TitleWindow window({{1 * kSecondNs, kF5, kModCtrl},
                      {2 * kSecondNs, kF7, kModCtrl},
                      {5 * kSecondNs + kSecondNs / 2, kF7, kModCtrl}});
  WindowRecording recording(RecordSettings{}, RecordFormat::Gif, dir.string());
  testing::internal::CaptureStderr();
  WindowLoop(driver, window, recording, dir.string()).run();
  // The messages are dropped, but the capture must still be ended, as googletest allows one at a
  // time.
  testing::internal::GetCapturedStderr();
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  // Directory iteration comes in no set order.
  std::sort(names.begin(), names.end());
  // Fatal, because both names are indexed below.
  ASSERT_EQ(names.size(), 2u);  // the .gif, then the .png
  const std::string all = joined(window.titles);
  EXPECT_TRUE(window.said("moirelight - saved " + names[1])) << all;
  // The two F7 presses are 3.5 s apart, so the count has time to reach 0:03.
  for (const char* length : {"0:00", "0:01", "0:02", "0:03"})
    EXPECT_TRUE(window.said_part(std::string("moirelight - recording ") + length)) << all;
  EXPECT_TRUE(window.said("moirelight - saved " + names[0])) << all;

  // A folder that cannot be made: its parent is a file.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  { std::ofstream(dir / "a-file") << "x"; }
  // A path through a regular file fails whatever the user's permissions, so this holds for root
  // too.
  const std::string nowhere_dir = (dir / "a-file" / "sub").string();
  fake_now = 0;
  EngineDriver again({.seed = 4, .keys = {}, .tick_limit = 300}, fake_clock);
  TitleWindow gone({{1 * kSecondNs, kF5, kModCtrl}, {2 * kSecondNs, kF7, kModCtrl}});
  WindowRecording nowhere(RecordSettings{}, RecordFormat::Gif, nowhere_dir);
  testing::internal::CaptureStderr();
  WindowLoop(again, gone, nowhere, nowhere_dir).run();
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(gone.said("moirelight - picture not saved")) << joined(gone.titles);
  EXPECT_TRUE(gone.said("moirelight - recording not started")) << joined(gone.titles);
  std::filesystem::remove_all(dir);
}

// Ctrl+F10 changes the picture's fill with no other sign, so the title says
// which fill it is now; the keys shown at the start name it.
TEST(WindowTitle, TheFillKeySaysWhichFillShows) {
  fake_now = 0;
  EngineDriver driver({.seed = 4, .keys = {}, .tick_limit = 600}, fake_clock);
  constexpr uint16_t kF10 = hid::kF1 + 9;
  TitleWindow window({{1 * kSecondNs, kF10, kModCtrl}, {5 * kSecondNs, kF10, kModCtrl}});
  WindowRecording recording(RecordSettings{}, RecordFormat::Gif, "");
  WindowLoop(driver, window, recording, "").run();
  const std::string all = joined(window.titles);
  EXPECT_NE(window.titles.front().find("Ctrl+F10"), std::string::npos) << all;
  // The index of a title's first showing, or the number of titles if it never showed.
  const auto at = [&](const std::string& title) {
    return std::find(window.titles.begin(), window.titles.end(), title) - window.titles.begin();
  };
  // Together the two checks below prove both titles were said, sharp first: a missing one would
  // get the list's size, and fail one of them.
  const auto sharp = at("moirelight - sharp fill"), whole = at("moirelight - whole multiples");
  EXPECT_LT(sharp, whole) << all;
  EXPECT_LT(whole, static_cast<std::ptrdiff_t>(window.titles.size())) << all;
}

TEST(WindowTitle, ARecordingAWriteErrorEndsSaysSo) {
  fake_now = 0;
  EngineDriver driver({.seed = 4, .keys = {}, .tick_limit = 300}, fake_clock);
  TitleWindow window({});
  WindowRecording recording(RecordSettings{}, RecordFormat::Gif, "");
  test::MemoryFile file;
  std::string error;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(recording.start(std::make_unique<test::MemorySink>(file), "memory.gif", error)) << error;
  // Set only after start, when the bytes already written can be counted.
  file.limit = file.bytes.size() + 100;  // the header fits, a first frame does not
  WindowLoop(driver, window, recording, "").run();
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(window.said("moirelight - recording 0:00")) << joined(window.titles);
  EXPECT_TRUE(window.said("moirelight - recording stopped: cannot write"))
      << joined(window.titles);
}

}  // namespace
}  // namespace ml
