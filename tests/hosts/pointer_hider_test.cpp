/*
 * Checks when the mouse pointer disappears: in full screen 2 seconds after its last motion, in a
 * window not at all. Times are passed in as nanoseconds, so nothing here waits on a clock.
 */
#include <gtest/gtest.h>

#include <limits>

#include "window/pointer_hider.hpp"

namespace ml {
namespace {

constexpr int64_t kMs = 1'000'000;
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

TEST(PointerHider, HidesInFullScreenOnceStillAndComesBackOnMotion) {
  // Times are in milliseconds. Motion at 1'000 makes the change due at 3'000; the rows at 2'999
  // and 3'000 pin that edge, and once hidden no further change is due.
  struct Case {
    const char* what;
    bool fullscreen;
    int64_t moved_ms, now_ms;
    bool hidden;
    int64_t next_ms;  // -1: never
  } cases[] = {
      {"a window keeps its pointer", false, 0, 60'000, false, -1},
      {"full screen, just moved", true, 1'000, 1'500, false, 3'000},
      {"full screen, a moment too soon", true, 1'000, 2'999, false, 3'000},
      {"full screen, still for the moment", true, 1'000, 3'000, true, -1},
      {"full screen, long still", true, 1'000, 90'000, true, -1},
  };
  for (const Case& c : cases) {
    PointerHider pointer(0);
    pointer.moved(c.moved_ms * kMs);
    EXPECT_EQ(pointer.hidden(c.fullscreen, c.now_ms * kMs), c.hidden) << c.what;
    EXPECT_EQ(pointer.next_change_ns(c.fullscreen, c.now_ms * kMs),
              c.next_ms < 0 ? kNever : c.next_ms * kMs)
        << c.what;
  }
  // Hidden, then a motion: shown again, and hidden once more a moment later.
  PointerHider pointer(0);
  // No motion yet, so stillness counts from the 0 given to the constructor.
  EXPECT_TRUE(pointer.hidden(true, 5'000 * kMs));
  pointer.moved(5'000 * kMs);
  EXPECT_FALSE(pointer.hidden(true, 5'001 * kMs));
  EXPECT_TRUE(pointer.hidden(true, 7'000 * kMs));
}

}  // namespace
}  // namespace ml
