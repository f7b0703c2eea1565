// The picture the Windows program keeps for WM_PAINT: after every present
// it is the frame shown, whether the frame lists its changes since the
// picture kept, follows one that was never kept, or is a text screen.
#include <gtest/gtest.h>

#include <memory>

#include "headless/headless_runner.hpp"
#include "run/engine_driver.hpp"
#include "sample_replay.hpp"
#include "win32/plain/kept_picture.hpp"

namespace {

TEST(KeptPicture, IsTheFrameShownAfterEveryPresent) {
  // Auto design, pattern H, then the exit screen's text.
  ml::EngineDriver driver(
      {.seed = 7, .keys = ml::test::keys_of("Enter @300 H @600 Esc"), .tick_limit = 0});
  auto frame = std::make_unique<ml::Frame>();
  auto kept = std::make_unique<ml::Frame>();
  kept->pixels.fill(0);
  int from_changes = 0, text = 0;
  for (uint32_t tick = 1; tick <= 700; tick += 3) {
    driver.set_tick_limit(tick);
    ml::drive_headless(driver);
    ml::compose_frame(driver.engine().gfx().screen(), tick % 2 == 0, *frame);
    // Every fifth frame is composed but never shown.
    if (tick % 5 == 0) continue;
    from_changes += frame->follows != 0 && frame->follows == kept->picture;
    text += !frame->stamped;
    ml::keep_picture(*frame, *kept);
    ASSERT_EQ(kept->pixels, frame->pixels) << "after tick " << tick;
    EXPECT_EQ(kept->picture, frame->picture);
    // The same picture again keeps it as it is.
    ml::keep_picture(*frame, *kept);
    ASSERT_EQ(kept->pixels, frame->pixels);
  }
  // All three ways of keeping were taken.
  EXPECT_GT(from_changes, 100);
  EXPECT_GT(text, 5);
}

}  // namespace
