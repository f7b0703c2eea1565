// The encoder thread's queue: every sample reaches the encoder in order;
// a full queue repeats the newest waiting picture for a host that keeps
// pace, and holds up one that does not, so every picture is exact there.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "capture/formats/encode_queue.hpp"
#include "capture/recorder.hpp"

namespace ml {
namespace {

constexpr std::size_t kPixels = std::size_t{kRecordWidth} * kRecordHeight;

// Notes what it is given; waits while `held`, fails at sample `fail_at`.
struct SlowEncoder final : SampleEncoder {
  std::vector<std::pair<int64_t, uint8_t>>* seen;  // index, first pixel
  std::atomic<bool>* held;
  int64_t fail_at = -1;
  bool finished = false;
  int add(const uint8_t* pixels, int64_t index) override {
    while (held->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (index == fail_at) return ENOSPC;
    seen->emplace_back(index, pixels[0]);
    return 0;
  }
  int finish() override {
    finished = true;
    return 0;
  }
};

std::vector<uint8_t> picture(uint8_t colour) { return std::vector<uint8_t>(kPixels, colour); }

TEST(EncodeQueue, AFullQueueRepeatsTheNewestWaitingPictureWhenKeepingPace) {
  std::vector<std::pair<int64_t, uint8_t>> seen;
  std::atomic<bool> held{true};
  auto slow = std::make_unique<SlowEncoder>();
  slow->seen = &seen;
  slow->held = &held;
  EncodeQueue queue(std::move(slow), 4, /*keep_pace=*/true);
  // The encoder is stuck on the first sample: four wait, the rest repeat.
  for (int k = 0; k < 20; ++k) ASSERT_EQ(queue.add(picture(static_cast<uint8_t>(k)).data(), k), 0);
  EXPECT_GE(queue.repeated(), 20 - 1 - 4);
  held = false;
  EXPECT_EQ(queue.finish(), 0);
  ASSERT_EQ(seen.size(), 20u);  // every sample, in order
  for (int k = 0; k < 20; ++k) EXPECT_EQ(seen[k].first, k);
  // A repeated sample shows a picture taken before it, never a later one.
  for (int k = 1; k < 20; ++k) {
    EXPECT_LE(seen[k].second, k);
    EXPECT_GE(seen[k].second, seen[k - 1].second);
  }
}

TEST(EncodeQueue, WithoutKeepingPaceEverySampleIsExactAndAnErrorComesBack) {
  std::vector<std::pair<int64_t, uint8_t>> seen;
  std::atomic<bool> held{false};
  auto slow = std::make_unique<SlowEncoder>();
  slow->seen = &seen;
  slow->held = &held;
  slow->fail_at = 30;
  EncodeQueue queue(std::move(slow), 2, /*keep_pace=*/false);
  int err = 0;
  int k = 0;
  for (; k < 200 && !err; ++k) err = queue.add(picture(static_cast<uint8_t>(k % 200)).data(), k);
  EXPECT_EQ(err, ENOSPC);  // told at a later sample
  EXPECT_EQ(queue.finish(), ENOSPC);
  EXPECT_EQ(queue.repeated(), 0);
  ASSERT_EQ(seen.size(), 30u);
  for (int i = 0; i < 30; ++i)
    EXPECT_EQ(seen[i], std::make_pair(int64_t{i}, static_cast<uint8_t>(i)));
}

}  // namespace
}  // namespace ml
